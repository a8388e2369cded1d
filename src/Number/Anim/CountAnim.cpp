/*
 * Builds the label template and runs its rise. Show puts back what an earlier run changed, then
 * lays the rise, the fades and the scale pulse into one sequence held in _sq. The completion
 * callback drops _sq and calls Release, which hands the item to its pool or destroys the object.
 * KillAnim stops a running sequence before a new Show and when the component is destroyed, because
 * that callback captures this.
 */
#include "Number/Anim/CountAnim.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Text.h"
#include "Number/Game/ItemPool.h"

namespace Number {

using namespace engine;

namespace {
constexpr int kFontSize = 110;  // drawn at half size, so it stays sharp at the pulse's peak
constexpr Color kShadowColor(0.1f, 0.1f, 0.2f, 0.5f);
}  // namespace

GameObject* CountAnim::Make(GameObject* parent) {
    GameObject* root = GameObject::Create("CountAnim", parent);
    root->transform()->set_sizeDelta({320, 160});
    auto* anim = root->AddComponent<CountAnim>();
    auto addLabel = [root](const char* name, Color color) {
        GameObject* label = GameObject::Create(name, root);
        label->transform()->StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->raycastTarget = false;
        text->set_font("title");
        text->set_fontSize(kFontSize);
        text->set_alignment(TextAnchor::MiddleCenter);
        text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
        text->set_color(color);
        return text;
    };
    // White on the white tile numbers it rises over needs a shadow to be read.
    anim->shadow = addLabel("Shadow", kShadowColor);
    anim->shadow->rectTransform()->set_anchoredPosition({6, -6});
    anim->text = addLabel("Text", Color::white());
    return root;
}

void CountAnim::Show(Vector2 pos, int count) {
    KillAnim();
    if (!rect)
        rect = transform();
    if (count < 2) {
        Release();
        return;
    }
    const std::string label = "x" + std::to_string(count);
    if (text) {
        text->set_text(label);
        // An earlier run leaves the text at alpha 0.6, so a reused item needs its full colour back
        // before the new fade.
        text->set_color(Color::white());
    }
    if (shadow) {
        shadow->set_text(label);
        shadow->set_color(kShadowColor);
    }
    rect->set_anchoredPosition(pos);
    rect->set_localScale({kStartScale, kStartScale, 1});
    rect->SetAsLastSibling();  // over the tiles
    gameObject()->SetActive(true);

    _sq = DOTween::Sequence();
    auto rise = DOAnchorPosY(rect, pos.y + kRiseUnits, kSeconds);
    rise->SetEase(Ease::InOutQuad);
    _sq->Insert(0, rise);
    if (text) {
        auto fade = DOFade(text, kEndAlpha, kSeconds);
        fade->SetEase(Ease::OutQuad);
        _sq->Insert(0, fade);
    }
    if (shadow) {
        // Scales the shadow's own alpha: 0.5 * 0.6 = 0.3, so it still has half the text's alpha at
        // the end.
        auto fade = DOFade(shadow, kShadowColor.a * kEndAlpha, kSeconds);
        fade->SetEase(Ease::OutQuad);
        _sq->Insert(0, fade);
    }
    auto grow = DOScale(rect, kPeakScale, kSeconds / 2);
    grow->SetEase(Ease::InOutQuad);
    _sq->Insert(0, grow);
    auto shrink = DOScale(rect, kStartScale, kSeconds / 2);
    shrink->SetEase(Ease::InOutQuad);
    // Starts at 0.5 s, when the growth ends, and finishes at 1 s together with the rise.
    _sq->Insert(kSeconds / 2, shrink);
    _sq->SetTarget(gameObject());
    // The sequence ends with the rise.
    _sq->OnComplete([this] {
        // Cleared first, so playing() is already false when the item is handed back.
        _sq.reset();
        Release();
    });
}

bool CountAnim::playing() const {
    return _sq && _sq->IsActive();
}

void CountAnim::Release() {
    if (pool)
        pool->EnItem(this);
    else
        GameObject::Destroy(gameObject());
}

void CountAnim::KillAnim() {
    // The move empties _sq before Kill runs, while the local pointer keeps the sequence alive
    // through the call.
    std::shared_ptr<Sequence> sq = std::move(_sq);
    if (sq && sq->IsActive())
        sq->Kill();
}

void CountAnim::OnDestroy() {
    KillAnim();
}

}  // namespace Number
