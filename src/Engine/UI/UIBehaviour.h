// Base of the UI's components (Unity's UIBehaviour). Each one carries the role the canvas
// walk looks for, so drawing and raycasting cast every component once per visit.
#pragma once

#include <cstdint>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {

struct PointerEventData;

class UIBehaviour : public MonoBehaviour {
  public:
    // Drag events bubble past a component that handles presses and clicks only, so a
    // button inside a scroll view lets the scroll view take the drag.
    virtual bool WantsDragEvents() const { return WantsPointerEvents(); }
    // Sent at press to the object that would take a drag, before the drag starts.
    virtual void OnInitializePotentialDrag(PointerEventData& /*eventData*/) {}

  protected:
    enum class UIRole : uint8_t { None, Graphic, Canvas, CanvasGroup, Mask, RectMask2D };
    explicit UIBehaviour(UIRole role = UIRole::None) : role_(role) {}

  private:
    friend class CanvasWalk;
    UIRole role_;
};

}  // namespace engine
