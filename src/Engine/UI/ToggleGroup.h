// ToggleGroup: at most one of its toggles is on (radio buttons). Without
// allowSwitchOff, clicking the one that is on keeps it on.
#pragma once

#include <vector>

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
  public:
    bool allowSwitchOff = false;

    // Turns the other toggles off, `toggle` having just been turned on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
