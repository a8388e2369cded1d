/*
 * Turns pointer events into a scale tween and a click. Down and up each kill the tween held in
 * `_anim` before starting their own, so one motion drives the rectangle at a time. `_down` and
 * `_enter` record whether the press is held and whether the pointer is over the button; the
 * release reads `_enter` to decide on the click.
 */
#include "Number/Base/ClickAnimBase.h"

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Number/Manager/AudioManager.h"

namespace Number {

void ClickAnimBase::Awake() {
    if (!animRect)
        animRect = transform();
}

void ClickAnimBase::AddListener(std::function<void()> action) {
    if (action)
        _click.push_back(std::move(action));
}

void ClickAnimBase::KillAnim() {
    if (_anim)
        _anim->Kill();
    _anim.reset();
}

void ClickAnimBase::OnPointerDown(engine::PointerEventData&) {
    _down = true;
    // A press counts as being over the button, so a release with no exit in between clicks even
    // without an enter event.
    _enter = true;
    KillAnim();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneSound(audio->buttonDown, 1);
    const float scale = animType == ClickAnimType::Shrink ? 0.84f : 1.16f;
    _anim = engine::DOScale(animRect, scale, 0.3f);
    _anim->SetEase(engine::Ease::OutCirc);
}

void ClickAnimBase::OnPointerUp(engine::PointerEventData&) {
    _down = false;
    KillAnim();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneSound(audio->buttonUp, 1);
    _anim = engine::DOScale(animRect, 1.0f, 0.08f);
    if (_enter)
        Click();
}

void ClickAnimBase::Click() {
    if (!click)
        return;
    // A listener may add listeners or destroy the button; run a copy.
    std::vector<std::function<void()>> listeners = _click;
    for (const auto& listener : listeners)
        listener();
}

void ClickAnimBase::OnPointerEnter(engine::PointerEventData&) {
    _enter = true;
}

void ClickAnimBase::OnPointerExit(engine::PointerEventData&) {
    _enter = false;
    // Leaving while held restores the scale at once. `_down` stays true, and coming back sets
    // `_enter` again, so a release there still clicks.
    if (_down) {
        KillAnim();
        _anim = engine::DOScale(animRect, 1.0f, 0.08f);
    }
}

void SimplenessButton::Awake() {
    ClickAnimBase::Awake();
    if (!rect)
        rect = transform();
}

}  // namespace Number
