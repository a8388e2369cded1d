/*
 * Sets ctrlCanvas before calling BindControls, so a subclass can already use the canvas there, and
 * runs updateAction on every Update.
 */
#include "Frameworks/UIFramework/UICtrlBase.h"

#include "Engine/UI/Canvas.h"

namespace kozu::uiframework {

void UICtrlBase::Awake() {
    ctrlCanvas = GetComponent<engine::Canvas>();
    if (!ctrlCanvas)
        ctrlCanvas = gameObject()->AddComponent<engine::Canvas>();
    BindControls();
}

void UICtrlBase::Update() {
    updateAction.Invoke<>();
}

}  // namespace kozu::uiframework
