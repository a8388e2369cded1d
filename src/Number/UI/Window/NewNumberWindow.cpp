/*
 * Celebrates a new highest number and hands out its gold. OnShow picks the button layout, fills in
 * the number and starts the Glow routine; the buttons become clickable once the window has opened.
 * Hiding locks them again, and when it has finished the game receives the experience and raises
 * its small numbers. The glow has two owners of its end state, Glow and OnDisable, and both go
 * through ResetLight.
 */
#include "Number/UI/Window/NewNumberWindow.h"

#include <cmath>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Item/NumberShowItem.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/TextLookup.h"
#include "Number/UI/Window/GameWindowLayout.h"
#include "Number/UI/Window/WindowRewards.h"

namespace Number {

using frameworks::ui::WindowArt;

using engine::Vector2;

void NewNumberWindow::InitEvent() {
    _award = GameDataManager::Instance()->gameConfig.newNumberAward;
    onShow.onPlay = [this] { OnShow(); };
    onShow.delay = [this] { SetButtonsClickable(true); };
    onHide.onPlay = [this] { SetButtonsClickable(false); };
    // Hangs on the hide event and not on a button, so either button leads here. Without a running
    // game there is nothing to credit and the step is skipped.
    onHide.delay = [] {
        if (GameMainContent* game = GameMainContent::Instance()) {
            game->BeginAction();  // the experience is saved with the raised board
            game->AddExp(kCloseExperience);
            game->ChangeLittle();
        }
    };
    WindowRewards::WireAwardButtons(*this, y, n, "newNumber", &_award, [this] { Hide(); });
}

// Sets up everything that depends on the current highest number, because the same window object is
// shown again for later numbers.
void NewNumberWindow::OnShow() {
    AudioManager* audio = AudioManager::Instance();
    audio->SetVibrator(30);
    audio->PlayOneSound(audio->mergeLevelUp, 1);
    _highestId = GameDataManager::Instance()->gameConfig.HighestId();
    // Id 5 (32) hides the video button and moves the plain one up to -600; id 6 (64) shows both,
    // with the plain one back at -700. Each branch sets both properties, or the layout of an
    // earlier show would remain.
    if (_highestId < kVideoFromId) {
        y->gameObject()->SetActive(false);
        n->transform()->set_anchoredPosition({0, -600});
    } else {
        y->gameObject()->SetActive(true);
        n->transform()->set_anchoredPosition({0, -700});
    }
    // Turns the id into the number shown in the hint: id 10 gives 1024. A float holds such powers
    // of two exactly.
    const float value = std::pow(2.0f, static_cast<float>(_highestId));
    hint->set_text(engine::CSharpFormat::Format(PuzzleText("恭喜你合成到"), value));
    item->SetType(_highestId);
    goldAward->set_text(WindowRewards::GoldAwardText(_award, mirrored()));
    // Two routines at once would turn the glow at double speed, so the earlier one is stopped
    // first.
    if (_glow)
        StopCoroutine(_glow);
    _glow = StartCoroutine(Glow());
}

// When the routine is stopped from outside, its own final ResetLight is not reached, which is why
// the reset is repeated here.
void NewNumberWindow::OnDisable() {
    // The glow routine stops with the window; the glow is left reset for the next show.
    _glow.reset();
    ResetLight();
}

void NewNumberWindow::SetButtonsClickable(bool clickable) {
    y->click = clickable;
    n->click = clickable;
}

// The kill comes first: a growth tween still running would overwrite the zero scale and make the
// glow reappear.
void NewNumberWindow::ResetLight() {
    engine::DOKill(light);
    light->set_localEulerAngles({0, 0, 0});
    light->set_localScale({0, 0, 0});
}

// Grows the glow from nothing to full size in 0.4 seconds while turning it 60 degrees a second,
// one full turn in 6 seconds. Scaling by deltaTime keeps that speed at different frame rates:
// about 1 degree a frame at 60 frames a second.
engine::Routine NewNumberWindow::Glow() {
    ResetLight();
    engine::DOScale(light, 1.0f, 0.4f);
    while (gameObject()->activeInHierarchy()) {
        co_await engine::NextFrame();
        light->Rotate({0, 0, engine::Time::deltaTime() * 60});
    }
    ResetLight();
}

engine::GameObject* NewNumberWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "NewNumberWindow");
    auto* window = layout.root->AddComponent<NewNumberWindow>();
    window->windowType = WindowType::NewNumber;
    layout.Attach(window);

    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 60}, {900, 860}, "新数字");
    LocalizeLabel(card, "新数字", "Band/Title");
    // Centred on the same point as the number, (0, 40), so the turning glow stays concentric with
    // it. If one is moved, the other must follow.
    window->light =
        WindowArt::ImageNode(card, "Light", WindowArt::Glow, {0, 40}, {720, 720})->rectTransform();
    window->light->gameObject()->GetComponent<engine::UI::Image>()->raycastTarget = false;
    window->item = GameWindowLayout::NumberShow(card, "Item", {0, 40}, {280, 280});
    // Between the title band (from 345 up) and the number (up to 180), with room to spare
    // on both sides when the hint takes two lines.
    window->hint = WindowArt::TextNode(card, "Hint", "", {0, 258}, {820, 106}, 52, WindowArt::Ink);
    // Covers -305..-195, below the number's lower edge at -100.
    engine::GameObject* gold = WindowArt::Node(card, "Gold", {0, -250}, {420, 110});
    WindowArt::ImageNode(gold, "Coin", WindowArt::Coin, {-80, 0}, {96, 96})->raycastTarget = false;
    window->goldAward =
        WindowArt::TextNode(gold, "GoldAward", "", {0, 0}, {400, 100}, 64, WindowArt::GoldInk,
                            "title", engine::TextAnchor::MiddleCenter);
    // Comes after Attach so that the video button's play icon is registered for mirroring. OnShow
    // later repositions `n`, so the two heights there must agree with this pair's layout.
    const GameWindowLayout::AwardButtons buttons = layout.AddAwardButtons();
    window->y = buttons.y;
    window->n = buttons.n;
    return layout.Finish();
}

}  // namespace Number
