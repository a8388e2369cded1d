/*
 * Tracks the enabled toggles that joined it and switches the others off when one goes on. It
 * writes no toggle directly: changes go through the toggle's own setters, which call back into
 * AnyTogglesOn and allowSwitchOff to decide whether going off is permitted.
 */
#include "Engine/UI/ToggleGroup.h"

#include <algorithm>

#include "Engine/UI/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const std::vector<Toggle*> others = toggles_;  // callbacks may change the group
    for (Toggle* other : others) {
        // `toggle` already reads as on, so AnyTogglesOn is true and the others may go off even
        // without allowSwitchOff.
        if (other == toggle || !other->IsAlive())
            continue;
        if (sendCallback)
            other->set_isOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : toggles_) {
        if (toggle->isOn())
            on.push_back(toggle);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool oldAllowSwitchOff = allowSwitchOff;
    // Without this, Toggle::Set would turn the last one on again as soon as it went off.
    allowSwitchOff = true;
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* toggle : all) {
        if (!toggle->IsAlive())
            continue;
        if (sendCallback)
            toggle->set_isOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = oldAllowSwitchOff;
}

}  // namespace engine
