/*
 * Shows short messages on two strips that work independently. The middle toast is driven by one
 * sequence, which ends by calling Hide, and Hide puts the strip back to its resting state for the
 * next message. The bottom strip has its own tween and stays up until HideBottom is called. Build
 * creates both strips inactive and fills in the pointers the other methods check.
 */
#include "Number/Manager/HintViewManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/UiFactory.h"

namespace Number {

namespace UiFactory = frameworks::ui::UiFactory;

using engine::Color;

void HintViewManager::Toast(const std::string& msg) {
    if (HintViewManager* hints = Instance())
        hints->Show(msg, HintAnimType::UpAndFadeOut, 0, 1.6f);
}

void HintViewManager::Show(const std::string& msg, HintAnimType type, float existenceTime,
                           float animTime) {
    // Stops a toast still running and returns the strip to its start position, so the new message
    // does not begin partway up.
    Hide();
    if (!animRect || !hint || !img)
        return;
    hint->set_text(msg);
    img->set_color(Color(0, 0, 0, 154.0f / 255.0f));
    hint->set_color(Color::white());
    animRect->gameObject()->SetActive(true);
    _sq = engine::DOTween::Sequence();
    // The hold time comes first, then the rise, with both fades joined to it so that they run
    // together. With 0 and 1.6, the strip climbs from 0 to 130 while its alpha falls from about
    // 0.6 to 0. Types other than UpAndFadeOut and None add nothing after the hold.
    _sq->AppendInterval(existenceTime);
    if (type == HintAnimType::UpAndFadeOut) {
        _sq->Append(engine::DOAnchorPosY(animRect, offset, animTime));
        _sq->Join(engine::DOFade(img, 0, animTime));
        _sq->Join(engine::DOFade(hint, 0, animTime));
        _sq->SetEase(engine::Ease::InOutQuad);
    } else if (type == HintAnimType::None) {
        _sq->AppendInterval(animTime);
    }
    _sq->OnComplete([this] { Hide(); });
    _sq->SetTarget(gameObject());
}

void HintViewManager::Hide() {
    if (_sq) {
        // The member is emptied before Kill, so a nested Hide finds no sequence, and the local
        // pointer keeps this one alive until Kill returns, also when its own completion called
        // Hide.
        std::shared_ptr<engine::Sequence> running = std::move(_sq);
        running->Kill();
    }
    if (!animRect)
        return;
    animRect->gameObject()->SetActive(false);
    if (img)
        img->set_color(Color(0, 0, 0, 0));
    if (hint) {
        hint->set_color(Color(1, 1, 1, 0));
        hint->set_text("");
    }
    animRect->set_anchoredPosition({0, 0});
}

void HintViewManager::ShowBottom(const std::string& msg, float animTime) {
    if (!animRectB)
        return;
    // A shrink left running by HideBottom would work against the growth and switch the strip off
    // at its end.
    if (_bottomAnim)
        _bottomAnim->Kill();
    if (hintB)
        hintB->set_text(msg);
    animRectB->gameObject()->SetActive(true);
    animRectB->set_localScale({0, 0, 0});
    _bottomAnim = engine::DOScale(animRectB, 1.0f, animTime);
}

void HintViewManager::HideBottom(float animTime) {
    if (!animRectB)
        return;
    if (_bottomAnim)
        _bottomAnim->Kill();
    engine::RectTransform* bottom = animRectB;
    _bottomAnim = engine::DOScale(animRectB, 0.0f, animTime);
    // The strip is switched off only after the shrink has finished, otherwise the animation would
    // not be seen.
    _bottomAnim->OnComplete([bottom] { bottom->gameObject()->SetActive(false); });
}

// Reports the middle toast only; a message on the bottom strip is not included.
std::string HintViewManager::CurrentText() const {
    if (!animRect || !hint || !animRect->gameObject()->activeSelf())
        return {};
    return hint->text();
}

HintViewManager* HintViewManager::Build(engine::GameObject* parent) {
    using namespace UiFactory;
    engine::GameObject* root = engine::GameObject::Create("HintView", parent);
    root->transform()->StretchToParent();
    auto* manager = root->AddComponent<HintViewManager>();
    manager->rect = root->transform();

    engine::GameObject* toast = Node(root, "Hint", {0, 0}, {860, 130});
    manager->animRect = toast->transform();
    manager->img = AddImage(toast, "Shape/Pill", Color(0, 0, 0, 0));
    // The strips are display only, so they let touches through to the controls beneath them.
    manager->img->raycastTarget = false;
    manager->hint = AddText(toast, "Text", "", 46, {0, 0}, {800, 120});
    toast->SetActive(false);

    engine::GameObject* bottom = Node(root, "HintBottom", {0, -700}, {860, 120});
    manager->animRectB = bottom->transform();
    // Gets its visible colour here because ShowBottom sets only text and scale, while the middle
    // strip starts clear and Show colours it.
    manager->imgB = AddImage(bottom, "Shape/Pill", Color(0, 0, 0, 154.0f / 255.0f));
    manager->imgB->raycastTarget = false;
    manager->hintB = AddText(bottom, "Text", "", 42, {0, 0}, {800, 110});
    bottom->SetActive(false);
    return manager;
}

}  // namespace Number
