/*
 * Queues toast texts and shows them one at a time on a pill that fades in and out. Create builds
 * the objects and gives the desktop host two callbacks; from then on the host drives Show and
 * Hide, while Update ages the current toast and calls Next when its time is up. The flag showing_
 * decides whether Show starts a toast at once or leaves it in waiting_. The callbacks hold a plain
 * pointer to the overlay, so OnDestroy has to clear them before the object goes.
 */
#include "App/HostToastOverlay.h"

#include <algorithm>

#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/UI.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace app {

using namespace engine;

HostToastOverlay* HostToastOverlay::Create() {
    Resources::RegisterSprite(
        "App/Toast", 80, 80,
        [] {
            return Painter::RoundedBox(
                80, 80, {Color(0.1f, 0.1f, 0.12f, 0.88f), Color(0.1f, 0.1f, 0.12f, 0.88f), 36});
        },
        Painter::SliceBorder(38));
    GameObject* root = GameObject::Create("HostToasts");
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // above every screen of the game
    kozu::uiframework::WindowSortingLayers::PlaceOverWindows(canvas);
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

    GameObject* pill = GameObject::Create("Toast", root);
    RectTransform* t = pill->transform();
    t->set_anchorMin({0.5f, 0});
    t->set_anchorMax({0.5f, 0});
    t->set_anchoredPosition({0, 110});
    t->set_sizeDelta({900, 130});
    auto* background = pill->AddComponent<UI::Image>();
    background->set_sprite(Resources::LoadSprite("App/Toast"));
    background->type = UI::Image::Type::Sliced;
    background->raycastTarget = false;  // a toast never blocks a tap

    GameObject* labelObject = GameObject::Create("Text", pill);
    labelObject->transform()->StretchToParent();
    labelObject->transform()->set_sizeDelta({-60, 0});
    auto* label = labelObject->AddComponent<Text>();
    label->set_font("body");
    label->set_fontSize(44);
    label->set_alignment(TextAnchor::MiddleCenter);
    label->raycastTarget = false;

    auto* overlay = root->AddComponent<HostToastOverlay>();
    overlay->group_ = pill->AddComponent<CanvasGroup>();
    overlay->group_->set_alpha(0);
    overlay->group_->set_blocksRaycasts(false);
    overlay->label_ = label;
    KozuGames::android::DesktopHost::SetToastPresenter(
        [overlay](const KozuGames::android::HostToast& toast) { overlay->Show(toast.text); });
    KozuGames::android::DesktopHost::SetToastHider([overlay] { overlay->Hide(); });
    return overlay;
}

void HostToastOverlay::OnDestroy() {
    KozuGames::android::DesktopHost::SetToastPresenter({});
    KozuGames::android::DesktopHost::SetToastHider({});
}

void HostToastOverlay::Show(const std::string& text) {
    waiting_.push_back(text);
    if (!showing_)
        Next();
}

void HostToastOverlay::Hide() {
    // The queue is emptied too, so no waiting toast follows the hidden one.
    waiting_.clear();
    showing_ = false;
    group_->set_alpha(0);
}

void HostToastOverlay::Next() {
    if (waiting_.empty()) {
        showing_ = false;
        group_->set_alpha(0);
        return;
    }
    label_->set_text(waiting_.front());
    waiting_.pop_front();
    // The age restarts for each toast; alpha is left to the next Update, which fades in from this
    // zero.
    shownFor_ = 0;
    showing_ = true;
}

void HostToastOverlay::Update() {
    if (!showing_)
        return;
    // Unscaled time keeps toasts moving while the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime();
    // The smaller ramp wins. At 0.15 s fadeIn is 0.15 / 0.3 = 0.5, at 1.85 s fadeOut is 0.5, and
    // in between both pass 1 and the clamp holds the pill fully opaque.
    const float fadeIn = shownFor_ / kFadeSeconds;
    const float fadeOut = (kShowSeconds - shownFor_) / kFadeSeconds;
    group_->set_alpha(std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f));
    if (shownFor_ >= kShowSeconds)
        Next();
}

}  // namespace app
