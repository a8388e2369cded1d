/*
 * Runs the revive offer as a race between a countdown sequence and two buttons. Showing the window
 * starts the sequence and a short routine that brings the give-up button back. After that, the
 * countdown's end, a tap on give up or a granted revive hides the window and passes the outcome to
 * GameManager. The shared state is _sq: the hide motion's handler kills and clears it, so a closed
 * window cannot end the game later.
 */
#include "Number/UI/Window/ReviveWindow.h"

#include <string>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/UI/Window/GameWindowLayout.h"
#include "Number/UI/Window/WindowRewards.h"

namespace Number {

using frameworks::ui::WindowArt;

void ReviveWindow::InitEvent() {
    onShow.onPlay = [this] { OnShow(); };
    onHide.onPlay = [this] { KillCountdown(); };
    look->AddListener([this] { OnLook(); });
    gameOver->AddListener([this] { OnGiveUp(); });
}

void ReviveWindow::OnShow() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayOneSound(audio->countDown, 1);
    // A countdown left from an earlier showing would otherwise run beside the new one and call
    // GameOver on its own schedule.
    KillCountdown();
    // A process killed while this window is open starts a fresh board next time.
    GameDataManager::Instance()->gameConfig.set_IsNewGamePlay(true);
    text->set_text(std::to_string(waitTime));
    _sq = engine::DOTween::Sequence();
    _sq->Pause();
    // The one-second turns are laid end to end, so the sequence lasts waitTime seconds. With 10,
    // the last turn starts at second 9, where the digits read 1, and the sequence completes at
    // second 10.
    for (int i = 0; i < waitTime; ++i) {
        _sq->Insert(static_cast<float>(i), engine::DOLocalRotate(rotate, {0, 0, -360}, 1)
                                               ->SetRelative(true)
                                               .SetEase(engine::Ease::Flash));
        // The digits read 10 - i whatever the wait, as the game always showed them.
        _sq->InsertCallback(static_cast<float>(i),
                            [this, i] { text->set_text(std::to_string(10 - i)); });
    }
    _sq->OnComplete([this] {
        // Cleared before Hide, so the KillCountdown that hiding triggers finds nothing and does
        // not kill the sequence from inside its own completion callback.
        _sq.reset();
        Hide();
        GameManager::Instance()->GameOver();
    });
    _sq->SetTarget(gameObject());
    _sq->Play();

    gameOver->gameObject()->SetActive(false);
    // A routine still waiting from an earlier showing would reveal the button before the new delay
    // is over.
    if (_giveUp)
        StopCoroutine(_giveUp);
    _giveUp = StartCoroutine(ShowGiveUpLater());
}

engine::Routine ReviveWindow::ShowGiveUpLater() {
    co_await engine::WaitForSeconds(kGiveUpDelaySeconds);
    // The routine dies with the window, so it only runs while the window is active.
    gameOver->gameObject()->SetActive(true);
}

void ReviveWindow::KillCountdown() {
    if (_sq)
        _sq->Kill();
    _sq.reset();
}

void ReviveWindow::OnLook() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayOneSound(audio->button, 1);
    auto revive = [this] {
        GameManager::Instance()->Revive();
        Hide();
    };
    // The video path leaves the window open until the reward runs revive. Without videos, revive
    // runs within this call.
    if (WindowRewards::AdShow()) {
        // A refused video leaves the countdown running; an accepted one stops it.
        if (LocalAdManager::Instance()->ShowRewardVideo(*this, "Revive", revive, true))
            KillCountdown();
        return;
    }
    revive();
    // Hide may already have killed the countdown by now; a second call is harmless because
    // KillCountdown checks _sq first.
    KillCountdown();
}

void ReviveWindow::OnGiveUp() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayOneSound(audio->button, 1);
    // Hiding also stops the countdown, so its completion does not call GameOver a second time.
    Hide();
    GameManager::Instance()->GameOver();
}

engine::GameObject* ReviveWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "ReviveWindow");
    auto* window = layout.root->AddComponent<ReviveWindow>();
    window->windowType = WindowType::Revive;
    layout.Attach(window);

    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 80}, {880, 900}, "无路可走");
    LocalizeLabel(card, "无路可走", "Band/Title");
    LocalizeText(WindowArt::TextNode(card, "Question", "复活问题", {0, 250}, {800, 90}, 46,
                                     WindowArt::SoftInk, "body"),
                 "复活问题");
    engine::UI::Image* ring =
        WindowArt::ImageNode(card, "Rotate", WindowArt::Ring, {0, -20}, {380, 380});
    // The ring is decoration and must not catch taps. The digits are placed at the same centre,
    // {0, -20}, so they stand inside it.
    ring->raycastTarget = false;
    window->rotate = ring->rectTransform();
    window->text = WindowArt::TextNode(card, "Text", "", {0, -20}, {300, 240}, 150, WindowArt::Ink);
    window->look = layout.Button("Look", WindowArt::ButtonGreen, "复活", {0, -480}, {620, 160},
                                 WindowArt::Play);
    LocalizeLabel(window->look->gameObject(), "复活");
    window->gameOver =
        layout.Button("GameOver", WindowArt::ButtonGrey, "放弃", {0, -660}, {440, 120});
    LocalizeLabel(window->gameOver->gameObject(), "放弃");
    return layout.Finish();
}

}  // namespace Number
