/*
 * Tracks one press in `_touch`: pressing sets it and shrinks the rectangle, a release consumes it
 * and runs the listeners, and dragging off clears it so the later release does nothing. Each new
 * motion first kills the tween in `_touchAnim`, so two scales don't compete.
 */
#include "Number/Base/TouchButtonBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/PointerEventData.h"

namespace Number {

void TouchButtonBase::Awake() {
    if (!animRect)
        animRect = transform();
}

void TouchButtonBase::AddListener(std::function<void()> action) {
    if (action)
        OnClick.push_back(std::move(action));
}

void TouchButtonBase::OnPointerDown(engine::PointerEventData&) {
    if (!allowTouch)
        return;
    _touch = true;
    if (_touchAnim)
        _touchAnim->Kill();
    _touchAnim = engine::DOScale(animRect, 0.8f, downAnimTime);
}

void TouchButtonBase::ScaleBack() {
    if (_touchAnim)
        _touchAnim->Kill();
    engine::RectTransform* target = animRect;
    _touchAnim = engine::DOScale(animRect, 1.0f, upAnimTime);
    _touchAnim->SetEase(engine::Ease::OutBack);
    _touchAnim->OnComplete([target] { target->set_localScale({1, 1, 1}); });
}

void TouchButtonBase::OnPointerUp(engine::PointerEventData&) {
    if (!allowTouch || !_touch)
        return;
    ScaleBack();
    _touch = false;
    // Running a copy keeps the loop valid if a listener adds another one to `OnClick`.
    std::vector<std::function<void()>> listeners = OnClick;
    for (const auto& listener : listeners)
        listener();
}

void TouchButtonBase::OnDrag(engine::PointerEventData& eventData) {
    if (!_touch)
        return;
    engine::GameObject* over = eventData.pointerEnter;
    // A child under the pointer, such as a label, counts as the button; with nothing under the
    // pointer the press is cancelled.
    if (over && (over == gameObject() || over->IsChildOf(gameObject())))
        return;
    // Moved off the button: the press no longer counts.
    _touch = false;
    ScaleBack();
}

}  // namespace Number
