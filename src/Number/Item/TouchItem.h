// The touch zone over the board: turns the pointer into press, click and cancel of one
// cell. A press picks the cell under the finger (positions off the board clamp into the
// border cells); releasing anywhere clicks that cell; dragging onto an object that is not
// tagged "Touch" cancels the press. Nothing happens while touch is not allowed.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Vector.h"
#include "Engine/UI/UIBehaviour.h"
#include "Number/Data/PropType.h"
#include "Number/Data/UiIndex.h"
#include "Number/Item/TouchEvent.h"

namespace Number {

class ViewConfig;

class TouchItem : public engine::UIBehaviour {
  public:
    // The tag of the zone's own objects: dragging over them keeps the press.
    static constexpr const char* kTouchTag = "Touch";

    engine::GameObject* touchZone = nullptr;
    engine::GameObject* mask = nullptr;  // highlight square over the pressed cell
    PropType propType = PropType::None;

    // Takes the canvas scale and the board's place on the screen from the layout.
    void Init();
    void Init(const ViewConfig& view);
    void InitEvent(TouchEvent touchEvent) { _touchEvent = std::move(touchEvent); }
    void SetTouchStatus(bool isOn) { _allowTouch = isOn; }
    bool allowTouch() const { return _allowTouch; }
    bool touching() const { return _touch; }

    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Clear();
    // The cell under a screen position (pixels, y up), clamped into the board.
    UiIndex GetIndex(engine::Vector2 position) const;

    // The board controller switches touch directly.
    bool _allowTouch = false;

  private:
    TouchEvent _touchEvent;
    engine::Vector2 _boxPositionOffset;
    engine::Vector2 _chipPositionOffset{200, 200};
    engine::Vector2 _boxSize{1000, 1000};
    float _scaleFactor = 1;
    UiIndex _index;
    bool _touch = false;
};

}  // namespace Number
