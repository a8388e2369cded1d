/*
 * Reduces pointer events, the interactable flag and CanvasGroup permission to one state, and fades
 * the target graphic to that state's colour. Handlers and setters only change a flag and call
 * RefreshState, which works the state out afresh and starts a fade when it differs from the one
 * last shown. Update polls a generation counter, so group changes are followed at the cost of one
 * comparison per frame.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_ && targetWatch_.Alive() ? targetGraphic_ : nullptr;
}

void Selectable::set_targetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    targetWatch_ = graphic ? graphic->Watch() : LifeWatch();
    // Forgetting the shown state makes the refresh tint the new graphic even though the state
    // itself has not changed.
    stateShown_ = false;
    RefreshState(true);
}

void Selectable::set_interactable(bool interactable) {
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled())
        return false;
    // The cached group answer holds only while the generation matches; otherwise the groups are
    // asked directly, without storing the result.
    if (groupGeneration_ == CanvasGroup::interactableGeneration())
        return groupsAllow_;
    return CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    // Sliding off while held gives Normal, and sliding back gives Pressed again, because
    // pointerDown_ survives the exit.
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!targetGraphic_) {
        if (auto* own = GetComponent<Graphic>())
            set_targetGraphic(own);
    }
}

void Selectable::OnEnable() {
    stateShown_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* graphic = targetGraphic(); graphic && transition == Transition::ColorTint)
        graphic->CrossFadeColor(Color::white(), 0, true, true);
    stateShown_ = false;
}

void Selectable::Update() {
    if (groupGeneration_ != CanvasGroup::interactableGeneration())
        RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    // The generation and group answer must be stored before currentSelectionState, which reads
    // them through IsInteractable.
    groupGeneration_ = CanvasGroup::interactableGeneration();
    groupsAllow_ = gameObject() ? CanvasGroup::AllowsInteraction(gameObject()) : true;
    const SelectionState state = currentSelectionState();
    if (stateShown_ && state == shownState_)
        return;
    // Recorded even when there is nothing to tint, so later changes to `colors` or `transition`
    // show at the next state change.
    shownState_ = state;
    stateShown_ = true;
    Graphic* graphic = targetGraphic();
    if (!graphic || transition != Transition::ColorTint)
        return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true,
                            true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    // pointerInside_ is left alone, so releasing over the control goes from Pressed to
    // Highlighted.
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    RefreshState(false);
}

}  // namespace engine
