/*
 * Computes placement on demand from anchors, pivot, offsets, scale and rotation. Sizes and
 * matrices are found by walking up the parents until a root override or a parentless object ends
 * the walk. Nothing is cached, so a change to a parent shows in the next query of its children,
 * and each query costs time in proportion to depth. Hierarchy calls are passed on to the owning
 * GameObject.
 */
#include "Engine/Core/RectTransform.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Mathf.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

int RectTransform::childCount() const {
    return owner_->childCount();
}

RectTransform* RectTransform::GetChild(int index) const {
    GameObject* child = owner_->GetChild(index);
    return child ? child->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* newParent, bool worldPositionStays) {
    // Read before the move, since position() depends on the current parent.
    const Vector3 world = position();
    owner_->SetParent(newParent ? newParent->gameObject() : nullptr);
    // Only the position is restored. Rotation, scale and sizeDelta keep their local values, so the
    // object may look different under the new parent.
    if (worldPositionStays)
        set_position(world);
}

int RectTransform::GetSiblingIndex() const {
    return owner_->GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    owner_->SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    owner_->SetAsFirstSibling();
}

RectTransform* RectTransform::Find(const char* path) const {
    GameObject* found = owner_->Find(path);
    return found ? found->transform() : nullptr;
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parentRect = ParentRect();
    if (axis == 0) {
        // Solves the size formula in rect() for sizeDelta: in a parent 800 wide with anchors 0 and
        // 1, a size of 600 needs -200.
        sizeDelta_.x = size - parentRect.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentRect.height * (anchorMax_.y - anchorMin_.y);
    }
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parent())
        return p->rect();
    // Without a parent the anchors add nothing, and the size is sizeDelta alone.
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (hasRootOverride_) {
        size = rootSize_;
    } else {
        const Rect parentRect = ParentRect();
        size = {parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    // Places the pivot at the local origin: a 100 by 100 object with pivot 0.5 starts at (-50,
    // -50).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    const Vector2 lo{parentRect.x + parentRect.width * anchorMin_.x,
                     parentRect.y + parentRect.height * anchorMin_.y};
    const Vector2 hi{parentRect.x + parentRect.width * anchorMax_.x,
                     parentRect.y + parentRect.height * anchorMax_.y};
    // The pivot picks a point between the two anchors. In a parent spanning -100 to 100, anchors 0
    // and 1 with pivot 0.25 give -50.
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::set_localPosition(Vector3 p) {
    // Inverse of localPosition(). The result holds only for the present anchors, pivot and parent
    // size; changing those later moves the object.
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localZ_ = p.z;
}

Matrix2D RectTransform::LocalMatrix() const {
    // Turning about x or y seen head-on squeezes the other axis (a card flip).
    const float sx = localScale_.x * std::cos(localEulerAngles_.y * Mathf::Deg2Rad);
    const float sy = localScale_.y * std::cos(localEulerAngles_.x * Mathf::Deg2Rad);
    // Past 90 degrees the cosine turns negative and the content is mirrored, as the back of a card
    // would be.
    return Matrix2D::TRS(localPosition().xy(), localEulerAngles_.z, {sx, sy});
}

Matrix2D RectTransform::localToWorldMatrix() const {
    // The override replaces the whole chain, so the root's own parent, anchors, scale and rotation
    // have no effect here.
    if (hasRootOverride_)
        return rootWorld_;
    if (RectTransform* p = parent())
        return p->localToWorldMatrix() * LocalMatrix();
    return LocalMatrix();
}

Vector3 RectTransform::position() const {
    if (hasRootOverride_)
        return {rootWorld_.tx, rootWorld_.ty, localZ_};
    // An object's own scale and rotation leave its pivot in place, so the parent's matrix is
    // enough.
    const Vector2 local = localPosition().xy();
    if (RectTransform* p = parent()) {
        const Vector2 world = p->localToWorldMatrix().MultiplyPoint(local);
        return {world.x, world.y, localZ_};
    }
    return {local.x, local.y, localZ_};
}

void RectTransform::set_position(Vector3 p) {
    // A root's placement belongs to the override, so the request is dropped, z included.
    if (hasRootOverride_)
        return;
    Vector2 local{p.x, p.y};
    // If the parent is scaled to zero, its inverse is all zeros and the object lands on the
    // parent's pivot.
    if (RectTransform* par = parent())
        local = par->worldToLocalMatrix().MultiplyPoint(local);
    set_localPosition({local.x, local.y, p.z});
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix2D m = localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y}), m.MultiplyPoint({r.x, r.y + r.height}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height}),
            m.MultiplyPoint({r.x + r.width, r.y})};
}

Vector2 RectTransform::InverseTransformPoint(Vector2 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
}

Vector2 RectTransform::TransformPoint(Vector2 local) const {
    return localToWorldMatrix().MultiplyPoint(local);
}

Vector3 RectTransform::lossyScale() const {
    const Matrix2D m = localToWorldMatrix();
    // The lengths of the matrix columns are never negative, so a mirrored axis reports a positive
    // scale.
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d), 1};
}

void RectTransform::SetRootOverride(const Matrix2D& world, Vector2 size) {
    // The ordinary fields are left untouched and count again after ClearRootOverride.
    hasRootOverride_ = true;
    rootWorld_ = world;
    rootSize_ = size;
}

}  // namespace engine
