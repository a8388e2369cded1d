/*
 * Moves a content rect within a view by dragging, inertia and elastic pull-back, and converts its
 * place to and from normalized positions. The geometry is done in the view's local space:
 * UpdateBounds refreshes the view and content boxes, and CalculateOffset tells how far the content
 * must move to cover the view again. Drag handlers place the content under the pointer, while
 * LateUpdate runs the free motion, derives the speed from a drag and reports changes. The boxes
 * must be fresh before an offset is calculated from them.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

namespace {

// Returns a reference, so that callers can write to the chosen axis; 0 is x and other values mean
// y.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content goes when pulled `overStretching` past its edge.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Grows ever more slowly and stays below the view's size: in a view of 100, a pull of 100
    // gives (1 - 1/1.55) * 100, about 35.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring whose exponential is replaced by a rational approximation.
// currentVelocity carries the state from call to call, and deltaTime must be above zero because it
// can become a divisor.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that passes the target is pinned to it, and the speed then works out as zero.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    // The watch is asked before the raw pointer is handed out, so content whose object has died
    // reads as null.
    return content_ && contentWatch_.Alive() ? content_ : nullptr;
}

void ScrollRect::set_content(RectTransform* content) {
    content_ = content;
    contentWatch_ = content ? content->gameObject()->Watch() : LifeWatch();
}

RectTransform* ScrollRect::viewport() const {
    return viewport_ && viewportWatch_.Alive() ? viewport_ : nullptr;
}

void ScrollRect::set_viewport(RectTransform* viewport) {
    viewport_ = viewport;
    viewportWatch_ = viewport ? viewport->gameObject()->Watch() : LifeWatch();
}

RectTransform* ScrollRect::viewRect() const {
    RectTransform* view = viewport();
    // Without a live viewport, the scroll rect's own rect serves as the view.
    return view ? view : transform();
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* content = this->content();
    if (!content)
        return {};
    RectTransform* view = viewRect();
    const Matrix2D toView = view->worldToLocalMatrix() * content->localToWorldMatrix();
    const Rect rect = content->rect();
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x, rect.y + rect.height},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x + rect.width, rect.y}};
    Bounds bounds{toView.MultiplyPoint(corners[0]), toView.MultiplyPoint(corners[0])};
    // Under rotation or a negative scale any corner can become an extreme, so the box is taken
    // over all four.
    for (const Vector2& corner : corners) {
        const Vector2 p = toView.MultiplyPoint(corner);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

void ScrollRect::UpdateBounds() {
    const Rect view = viewRect()->rect();
    viewBounds_ = {view.min(), view.max()};
    contentBounds_ = ContentBoundsInView();
    RectTransform* content = this->content();
    if (!content)
        return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = contentBounds_.size();
    Vector2 center = (contentBounds_.min + contentBounds_.max) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = content->pivot();
    if (excess.x > 0) {
        // For content 60 wide with pivot 0 in a view of 100, the excess is 40 and the center moves
        // by +20. The left edge thus stays in place and the box grows to the right.
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    // Tests a planned move of `delta` without applying it.
    const Vector2 min = contentBounds_.min + delta;
    const Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        // With a view from 0 to 100 and content from 10 to 310, minOffset is -10, the gap at the
        // left, and becomes the offset. The small thresholds absorb rounding errors.
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = this->content();
    if (!content)
        return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (!(position == current)) {
        content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Drops the remaining speed before a drag has begun, so gliding content stops.
    if (eventData.button == PointerEventData::InputButton::Left)
        velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content())
        return;
    UpdateBounds();
    // The drag's fixed reference: OnDrag measures from these two values and does not add up steps.
    pointerStartLocalCursor_ = viewRect()->InverseTransformPoint(eventData.position);
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left ||
        !isActiveAndEnabled() || !content())
        return;
    const Vector2 localCursor = viewRect()->InverseTransformPoint(eventData.position);
    UpdateBounds();
    const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // The boxes describe the content where it is now, so the offset is asked for the difference
    // between the planned and the current position.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    // The offset has put the content back at the edge; elastic movement returns part of the pull.
    // An offset of -100 in a view of 100 leaves it about 35 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left)
        dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Clears the motion state, so that the content does not resume an old drag or glide when
    // enabled again.
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = this->content();
    if (!content)
        return;
    UpdateBounds();
    // Unscaled time keeps the scrolling alive while the game's time scale is zero.
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && deltaTime > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            // The axes are handled apart, so one can spring back while the other still glides.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                Axis(position, axis) =
                    SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis),
                               speed, elasticity, deltaTime);
                if (std::fabs(speed) < 1)
                    speed = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, which makes the decay
                // independent of the frame rate: a rate of 0.25 leaves half after 0.5 s.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(speed) < 1)
                    speed = 0;
                Axis(position, axis) += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Cuts a glide off at the edge, and brings back content that is already outside, even
            // without inertia.
            const Vector2 clampOffset = CalculateOffset(position - content->anchoredPosition());
            position += clampOffset;
        }
        SetContentAnchoredPosition(position);
    }
    // Smooths the drag's speed for the glide after release: at 0.02 s a frame, a fifth of the
    // difference is taken over. This has to run before prevPosition_ is updated below.
    if (dragging_ && inertia && deltaTime > 0) {
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / deltaTime;
        const float t = Mathf::Clamp01(deltaTime * 10);
        velocity_ = velocity_ + (newVelocity - velocity_) * t;
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        // Stored before the listeners run, so a position set by one of them counts as a change in
        // the next LateUpdate.
        prevPosition_ = content->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = Axis(contentBounds_.size(), axis);
    const float viewSize = Axis(viewBounds_.size(), axis);
    const float viewMin = Axis(viewBounds_.min, axis);
    const float contentMin = Axis(contentBounds_.min, axis);
    // With nothing hidden the division below would be by zero, so the result is one of the two
    // ends.
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // For a view from 0 to 100 and content from -50 to 250, 50 / 200 gives 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::set_normalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = this->content();
    if (!content || !std::isfinite(value))
        return;
    UpdateBounds();
    const float hiddenLength = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50
    // below the view's. Values outside 0 to 1 are not clamped.
    const float contentBoundsMinPosition = Axis(viewBounds_.min, axis) - value * hiddenLength;
    Vector2 anchored = content->anchoredPosition();
    const float target =
        Axis(anchored, axis) + contentBoundsMinPosition - Axis(contentBounds_.min, axis);
    // Differences up to 0.01 cause no write. A real jump also clears this axis's speed, so that an
    // old glide does not carry the content away from the new place.
    if (std::fabs(Axis(anchored, axis) - target) > 0.01f) {
        Axis(anchored, axis) = target;
        content->set_anchoredPosition(anchored);
        Axis(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
