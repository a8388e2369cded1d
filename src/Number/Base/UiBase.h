// The part every puzzle screen shares: its rectangle and the show / hide callback records.
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Number/Base/EventMod.h"

namespace engine {
class RectTransform;
}

namespace Number {

class UiBase : public engine::MonoBehaviour {
  public:
    engine::RectTransform* rect = nullptr;  // the screen's rectangle (its own by default)
    EventMod onShow;
    EventMod onHide;

    // One-shot actions: when showing starts / when the show animation ends, and the same
    // for hiding. An empty action adds nothing.
    void AddOnShowEvent(EventMod::Action action) { onShow.AddOnPlayListener(std::move(action)); }
    void AddShowCallBackEvent(EventMod::Action action) {
        onShow.AddDelayListener(std::move(action));
    }
    void AddOnHideEvent(EventMod::Action action) { onHide.AddOnPlayListener(std::move(action)); }
    void AddHideCallBackEvent(EventMod::Action action) {
        onHide.AddDelayListener(std::move(action));
    }

    void Awake() override;
};

}  // namespace Number
