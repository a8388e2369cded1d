#include "Number/Base/UIAnim.h"

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

using engine::Ease;
using engine::RectTransform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

std::shared_ptr<Tween> Paused(std::shared_ptr<Tween> tween) {
    tween->Pause();
    return tween;
}

void SetScale(RectTransform* rect, float s) {
    rect->set_localScale({s, s, s});
}

Vector2 CanvasSize() {
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->viewConfig.realSize : Vector2{1080, 1920};
}

// A slide along x that also scales to `endScale` once it starts (the card motions).
std::shared_ptr<Tween> CardMove(RectTransform* rect, float startX, float endX, float startScale,
                                float endScale, float time, Ease ease) {
    Vector2 pos = rect->anchoredPosition();
    rect->set_anchoredPosition({startX, pos.y});
    SetScale(rect, startScale);
    auto move = engine::DOAnchorPos(rect, {endX, pos.y}, time);
    move->SetEase(ease);
    move->OnStart([rect, endScale, time] {
        engine::DOScale(rect, endScale, time)->SetEase(Ease::InOutBack);
    });
    return move;
}

}  // namespace

std::shared_ptr<Tween> UIAnim::GetShowAnim(RectTransform* rect) const {
    if (type == AnimType::Window)
        return GetWindowAnim(rect, windowShowType, showAnimTime, showEase, 1);
    return Paused(engine::DOScale(rect, 1.0f, 0));
}

std::shared_ptr<Tween> UIAnim::GetHideAnim(RectTransform* rect) const {
    if (type == AnimType::Window)
        return GetWindowAnim(rect, windowHideType, hideAnimTime, hideEase, 1);
    return Paused(engine::DOScale(rect, 1.0f, 0));
}

std::shared_ptr<Tween> UIAnim::GetWindowAnim(RectTransform* rect, WindowAnimType type, float time,
                                             Ease ease, float scale) {
    const Vector2 canvas = CanvasSize();
    const Vector2 own = rect->rect().size();
    const float w = canvas.x + own.x;
    const float h = canvas.y + own.y;
    const float y = rect->anchoredPosition().y;
    std::shared_ptr<Tween> tween;
    switch (type) {
        case WindowAnimType::None:
            SetScale(rect, scale);
            rect->set_anchoredPosition({0, 0});
            tween = engine::DOScale(rect, 1.0f, 0);
            break;
        case WindowAnimType::Zero2One:
            SetScale(rect, 0);
            rect->set_anchoredPosition({0, 0});
            tween = engine::DOScale(rect, scale, time);
            break;
        case WindowAnimType::One2Zero:
            SetScale(rect, scale);
            rect->set_anchoredPosition({0, 0});
            tween = engine::DOScale(rect, 0.0f, time);
            break;
        case WindowAnimType::Left2Center:
        case WindowAnimType::Right2Center:
            rect->set_anchoredPosition({-w, y});
            SetScale(rect, scale);
            tween = engine::DOAnchorPos(rect, {0, y}, time);
            break;
        case WindowAnimType::Center2Left:
            rect->set_anchoredPosition({0, y});
            SetScale(rect, scale);
            tween = engine::DOAnchorPos(rect, {-w, y}, time);
            break;
        case WindowAnimType::Center2Right:
            rect->set_anchoredPosition({0, y});
            SetScale(rect, scale);
            tween = engine::DOAnchorPos(rect, {w, y}, time);
            break;
        case WindowAnimType::CardLeft2Center:
            return Paused(CardMove(rect, -w, 0, 0, scale, time, ease));
        case WindowAnimType::CardCenter2Left:
            return Paused(CardMove(rect, 0, -w, scale, 0, time, ease));
        case WindowAnimType::CardRight2Center:
            return Paused(CardMove(rect, w, 0, 0, scale, time, ease));
        case WindowAnimType::CardCenter2Right:
            return Paused(CardMove(rect, 0, w, scale, 0, time, ease));
        case WindowAnimType::Down:
            rect->set_anchoredPosition({0, h});
            SetScale(rect, scale);
            tween = engine::DOAnchorPosY(rect, 0, time);
            break;
        case WindowAnimType::DownHide:
            rect->set_anchoredPosition({0, y});
            SetScale(rect, scale);
            tween = engine::DOAnchorPosY(rect, w, time);
            break;
    }
    if (!tween)
        tween = engine::DOScale(rect, 1.0f, 0);
    tween->SetEase(ease);
    return Paused(tween);
}

}  // namespace Number
