/*
 * Builds the tween for a screen's opening or closing. GetShowAnim and GetHideAnim take the type,
 * time and ease from the screen's settings and pass them to GetWindowAnim, which puts the
 * rectangle in its start state at once and returns a tween toward the end state. Because building
 * already moves the rectangle, ask for a tween only when it is about to be played.
 */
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
    // Held here so the caller can attach its completion callback before any motion starts.
    tween->Pause();
    return tween;
}

// A mirrored screen (right-to-left layout) keeps its x scale negative through the motions.
Vector3 ScaleOf(float s, bool mirrored) {
    // Only x changes sign: s = 0.5 gives (-0.5, 0.5, 0.5) when mirrored.
    return {mirrored ? -s : s, s, s};
}

Vector2 CanvasSize() {
    GameDataManager* data = GameDataManager::Instance();
    // Without a data manager a 1080 x 1920 canvas is assumed, so slides still have a distance to
    // cover.
    return data ? data->viewConfig.realSize : Vector2{1080, 1920};
}

// A slide along x that also scales to `endScale` once it starts (the card motions).
std::shared_ptr<Tween> CardMove(RectTransform* rect, float startX, float endX, float startScale,
                                float endScale, float time, Ease ease, bool mirrored) {
    Vector2 pos = rect->anchoredPosition();
    rect->set_anchoredPosition({startX, pos.y});
    rect->set_localScale(ScaleOf(startScale, mirrored));
    auto move = engine::DOAnchorPos(rect, {endX, pos.y}, time);
    move->SetEase(ease);
    // `ease` shapes the slide only. The scale is a separate tween of equal length with a fixed
    // ease, created on start so that it doesn't run while the slide is still paused.
    move->OnStart([rect, endScale, time, mirrored] {
        engine::DOScale(rect, ScaleOf(endScale, mirrored), time)->SetEase(Ease::InOutBack);
    });
    return move;
}

}  // namespace

std::shared_ptr<Tween> UIAnim::GetShowAnim(RectTransform* rect) const {
    if (type == AnimType::Window)
        return GetWindowAnim(rect, windowShowType, showAnimTime, showEase, 1, mirrored);
    // Zero seconds, but still a tween, so the caller can attach its completion callback just as it
    // does for a window.
    return Paused(engine::DOScale(rect, ScaleOf(1, mirrored), 0));
}

std::shared_ptr<Tween> UIAnim::GetHideAnim(RectTransform* rect) const {
    if (type == AnimType::Window)
        return GetWindowAnim(rect, windowHideType, hideAnimTime, hideEase, 1, mirrored);
    return Paused(engine::DOScale(rect, ScaleOf(1, mirrored), 0));
}

std::shared_ptr<Tween> UIAnim::GetWindowAnim(RectTransform* rect, WindowAnimType type, float time,
                                             Ease ease, float scale, bool mirrored) {
    auto setScale = [&](float s) { rect->set_localScale(ScaleOf(s, mirrored)); };
    auto scaleTo = [&](float s, float seconds) {
        return engine::DOScale(rect, ScaleOf(s, mirrored), seconds);
    };
    const Vector2 canvas = CanvasSize();
    const Vector2 own = rect->rect().size();
    // A 1080-wide canvas and an 800-wide screen give w = 1880, twice the 940 that a centred
    // rectangle needs to clear the edge.
    const float w = canvas.x + own.x;
    const float h = canvas.y + own.y;
    // Read before a case moves the rectangle: the sideways slides keep this height, while None and
    // the plain scale cases go to (0, 0).
    const float y = rect->anchoredPosition().y;
    std::shared_ptr<Tween> tween;
    switch (type) {
        case WindowAnimType::None:
            setScale(scale);
            rect->set_anchoredPosition({0, 0});
            tween = scaleTo(1.0f, 0);
            break;
        case WindowAnimType::Zero2One:
            setScale(0);
            rect->set_anchoredPosition({0, 0});
            tween = scaleTo(scale, time);
            break;
        case WindowAnimType::One2Zero:
            setScale(scale);
            rect->set_anchoredPosition({0, 0});
            tween = scaleTo(0.0f, time);
            break;
        case WindowAnimType::Left2Center:
        case WindowAnimType::Right2Center:
            rect->set_anchoredPosition({-w, y});
            setScale(scale);
            tween = engine::DOAnchorPos(rect, {0, y}, time);
            break;
        case WindowAnimType::Center2Left:
            rect->set_anchoredPosition({0, y});
            setScale(scale);
            tween = engine::DOAnchorPos(rect, {-w, y}, time);
            break;
        case WindowAnimType::Center2Right:
            rect->set_anchoredPosition({0, y});
            setScale(scale);
            tween = engine::DOAnchorPos(rect, {w, y}, time);
            break;
        case WindowAnimType::CardLeft2Center:
            // The card cases return directly, since CardMove has already set both the start state
            // and the ease.
            return Paused(CardMove(rect, -w, 0, 0, scale, time, ease, mirrored));
        case WindowAnimType::CardCenter2Left:
            return Paused(CardMove(rect, 0, -w, scale, 0, time, ease, mirrored));
        case WindowAnimType::CardRight2Center:
            return Paused(CardMove(rect, w, 0, 0, scale, time, ease, mirrored));
        case WindowAnimType::CardCenter2Right:
            return Paused(CardMove(rect, 0, w, scale, 0, time, ease, mirrored));
        case WindowAnimType::Down:
            rect->set_anchoredPosition({0, h});
            setScale(scale);
            tween = engine::DOAnchorPosY(rect, 0, time);
            break;
        case WindowAnimType::DownHide:
            rect->set_anchoredPosition({0, y});
            setScale(scale);
            tween = engine::DOAnchorPosY(rect, w, time);
            break;
    }
    // A type value outside the enum matches no case; an instant scale keeps the caller from
    // getting a null tween.
    if (!tween)
        tween = scaleTo(1.0f, 0);
    tween->SetEase(ease);
    return Paused(tween);
}

}  // namespace Number
