/*
 * Turns left clicks and calls from code into onClick, both through the interactable check in
 * Press.
 */
#include "Engine/UI/Button.h"

#include "Engine/UI/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Press();
}

}  // namespace engine
