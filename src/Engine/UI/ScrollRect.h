// ScrollRect: a scroll view (Unity's ScrollRect). Dragging moves `content` inside
// `viewport` (its own rect when unset) on the enabled axes. Clamped stops at the edges,
// Elastic lets the content overshoot with resistance and springs it back, Unrestricted
// never stops. With inertia the content keeps its release speed and slows down.
// normalizedPosition is 0..1 per axis: (0, 0) shows the bottom-left of the content.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UnityEvent.h"

namespace engine {

class ScrollRect : public UIBehaviour {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void set_content(RectTransform* content);
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to bring content back
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    UnityEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0, 0}; }

    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 position);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

    bool WantsPointerEvents() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform* viewRect() const;
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);

    RectTransform* content_ = nullptr;
    LifeWatch contentWatch_;
    RectTransform* viewport_ = nullptr;
    LifeWatch viewportWatch_;

    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
};

}  // namespace engine
