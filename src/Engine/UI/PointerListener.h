// PointerListener: a touch zone for game code (like Unity's EventTrigger): put it on an
// object with a raycast-target graphic and set the callbacks it should call. It takes
// drags only when a drag callback is set, so a tap zone inside a scroll view still
// lets the view scroll.
#pragma once

#include <functional>

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class PointerListener : public UIBehaviour {
  public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    Callback onBeginDrag, onDrag, onEndDrag, onDrop;

    bool WantsPointerEvents() const override { return true; }
    bool WantsDragEvents() const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
};

}  // namespace engine
