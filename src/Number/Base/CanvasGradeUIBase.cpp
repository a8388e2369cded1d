#include "Number/Base/CanvasGradeUIBase.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"

namespace Number {

float CanvasGradeUIBase::MatchForScreen(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0.5f;
    // Matching the side that is short against the reference keeps the canvas at least
    // 1080 x 1920 units, so a screen laid out for the reference fits whole on any shape
    // (halfway made a 19.5 : 9 canvas about 980 units wide).
    const float relative = (static_cast<float>(height) / static_cast<float>(width)) /
                           (kReferenceHeight / kReferenceWidth);
    if (relative > 1.0f)
        return 0.0f;
    return relative < 1.0f ? 1.0f : 0.5f;
}

void CanvasGradeUIBase::Awake() {
    UiBase::Awake();
    if (!canvas)
        canvas = GetComponent<engine::Canvas>();
    if (!cs)
        cs = gameObject()->GetComponentInParent<engine::CanvasScaler>();
    if (canvas) {
        // Nested screens sort on their own, so a shown window draws above the panels.
        canvas->overrideSorting = true;
        canvas->set_sortingLayerID(sortingLayer);
        canvas->sortingOrder = 0;
    }
    if (cs)
        cs->matchWidthOrHeight = MatchForScreen(engine::Screen::width(), engine::Screen::height());
}

void CanvasGradeUIBase::Init() {
    InitEvent();
}

void CanvasGradeUIBase::Show() {
    hiding_ = false;
    gameObject()->SetActive(true);
    onShow.Play();
    if (canvas)
        canvas->sortingOrder = sortingOrder;
    std::shared_ptr<engine::Tween> tween = anim.GetShowAnim(rect);
    tween->OnComplete([this] { onShow.DelayPlay(); });
    tween->Play();
}

void CanvasGradeUIBase::Hide() {
    engine::Debug::Log("Show OKSpinManage Icon");
    hiding_ = true;
    onHide.Play();
    AddHideCallBackEvent([this] {
        hiding_ = false;
        if (canvas)
            canvas->sortingOrder = 0;
        gameObject()->SetActive(false);
    });
    std::shared_ptr<engine::Tween> tween = anim.GetHideAnim(rect);
    tween->OnComplete([this] { onHide.DelayPlay(); });
    tween->Play();
}

}  // namespace Number
