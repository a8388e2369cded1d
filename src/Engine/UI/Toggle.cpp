/*
 * Holds an on/off value, fades its mark to match and keeps its ToggleGroup informed. Clicks and
 * setters go through Set, which settles the value with the group before showing the mark and
 * calling listeners. Membership follows the enabled state: OnEnable registers and OnDisable
 * unregisters.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group())
        g->UnregisterToggle(this);
}

Graphic* Toggle::graphic() const {
    return graphic_ && graphicWatch_.Alive() ? graphic_ : nullptr;
}

void Toggle::set_graphic(Graphic* graphic) {
    graphic_ = graphic;
    graphicWatch_ = graphic ? graphic->Watch() : LifeWatch();
    ShowGraphic(true);
}

ToggleGroup* Toggle::group() const {
    return group_ && groupWatch_.Alive() ? group_ : nullptr;
}

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = this->group())
        old->UnregisterToggle(this);
    group_ = group;
    groupWatch_ = group ? group->Watch() : LifeWatch();
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) {
        g->RegisterToggle(this);
        if (isOn_)
            g->NotifyToggleOn(this);
    }
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group())
        g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on)
        return;
    isOn_ = on;
    ToggleGroup* g = group();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // isOn_ is already written, so AnyTogglesOn sees the new value. Switching off the last one
        // on without allowSwitchOff finds none on and turns it back on; onValueChanged then still
        // fires, with true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    ShowGraphic(toggleTransition == ToggleTransition::None);
    // Runs last, after the other toggles have gone off and sent their own callbacks.
    if (sendCallback)
        onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* mark = graphic())
        mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable())
        return;
    set_isOn(!isOn_);
}

}  // namespace engine
