#include "Number/Other/SceneOutlets.h"

#include "Number/Game/BoardOutlets.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/UI/Window/NoviceGuideWindow.h"

namespace Number {

namespace {

WindowType ToWindowType(BoardWindow window) {
    switch (window) {
        case BoardWindow::NoviceGuide:
            return WindowType::NoviceGuide;
        case BoardWindow::NewNumber:
            return WindowType::NewNumber;
        case BoardWindow::LevelUp:
            return WindowType::LevelUp;
        case BoardWindow::Revive:
            return WindowType::Revive;
    }
    return WindowType::None;
}

const SoundClip* Clip(AudioManager& audio, BoardSound sound) {
    switch (sound) {
        case BoardSound::ButtonDown:
            return &audio.buttonDown;
        case BoardSound::ButtonUp:
            return &audio.buttonUp;
        case BoardSound::Merge:
            return &audio.merge;
        case BoardSound::Random:
            return &audio.random;
        case BoardSound::Change:
            return &audio.change;
        case BoardSound::PopOne:
            return &audio.popOne;
    }
    return nullptr;
}

}  // namespace

void WireBoardOutlets() {
    BoardOutlets& out = BoardOutlets::Current();
    out.showWindow = [](BoardWindow window) {
        ViewManager::Instance()->ShowWindow(ToWindowType(window));
    };
    out.windowOpen = [] { return ViewManager::Instance()->WindowOpen(); };
    out.showGamePanel = [] { ViewManager::Instance()->ShowPanel(PanelType::Game); };
    out.guideTile = [](UiIndex idx, engine::Vector2 pos) {
        if (auto* guide = dynamic_cast<NoviceGuideWindow*>(
                ViewManager::Instance()->GetWindow(WindowType::NoviceGuide)))
            guide->ClearAnim(idx, pos);
    };
    out.addGold = [](int count) { return GameManager::Instance()->AddGold(count); };
    out.checkPropVideo = [](int gold) { ViewManager::Instance()->CheckPropVideo(gold); };
    out.showComment = [] { GameManager::Instance()->ShowComment(); };
    out.gameProcess = [] { GameManager::Instance()->GameProcess(); };
    out.openRed = [] { GameManager::Instance()->OpenRed(); };
    out.gameOver = [] { GameManager::Instance()->GameOver(); };
    out.playSound = [](BoardSound sound) {
        AudioManager* audio = AudioManager::Instance();
        if (const SoundClip* clip = audio ? Clip(*audio, sound) : nullptr)
            audio->PlayOneSound(*clip, 1);
    };
    out.vibrate = [](int milliseconds) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->SetVibrator(milliseconds);
    };
}

}  // namespace Number
