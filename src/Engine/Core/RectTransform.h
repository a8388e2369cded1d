// RectTransform: the placement of every object, as in Unity's UI. Local space has y up
// and its origin at the object's pivot. World space is the screen in pixels with y up
// and the origin at the bottom-left corner, as for a screen-space overlay canvas.
#pragma once

#include <array>

#include "Engine/Core/Matrix2D.h"
#include "Engine/Core/Vector.h"

namespace engine {

class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

class RectTransform {
  public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    RectTransform* parent() const;
    int childCount() const;
    RectTransform* GetChild(int index) const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    RectTransform* Find(const char* path) const;

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v) { pivot_ = v; }
    // Fills the parent: anchors 0..1, no offsets.
    void StretchToParent();
    void SetSizeWithCurrentAnchors(int axis, float size);

    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 v) { localScale_ = v; }
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void set_localEulerAngles(Vector3 v) { localEulerAngles_ = v; }
    void Rotate(Vector3 eulerDegrees) { localEulerAngles_ += eulerDegrees; }

    // Position of the pivot in the parent's local space (z kept for Unity's sake).
    Vector3 localPosition() const;
    void set_localPosition(Vector3 p);
    // Position of the pivot in world space.
    Vector3 position() const;
    void set_position(Vector3 p);

    // The rectangle in local space.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 TransformPoint(Vector2 local) const;
    Vector3 lossyScale() const;

    // For the canvas root: its world placement is the screen, set by the canvas.
    void SetRootOverride(const Matrix2D& world, Vector2 size);
    void ClearRootOverride() { hasRootOverride_ = false; }

  private:
    Matrix2D LocalMatrix() const;
    Vector2 AnchorReference() const;  // pivot's place in the parent, before anchoredPosition
    Rect ParentRect() const;

    GameObject* owner_;
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEulerAngles_{0, 0, 0};
    float localZ_ = 0;
    bool hasRootOverride_ = false;
    Matrix2D rootWorld_;
    Vector2 rootSize_;
};

}  // namespace engine
