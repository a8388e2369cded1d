// Button: calls its onClick listeners when clicked while interactable (Unity's Button).
#pragma once

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UnityEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    UnityEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (as the pointer would).
    void Press();
};

}  // namespace engine
