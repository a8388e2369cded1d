/*
 * Connects the board's outgoing calls to the managers of the active scene. SceneDefaults fills the
 * outlets with small lambdas that look up their manager at the moment of the call, so the set can
 * be built before a scene exists and still works after a scene change. A lookup never creates a
 * manager. If none is found, some outlets log a warning through Missing, while others quietly do
 * nothing or return a neutral value.
 */
#include "Number/Game/BoardOutlets.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Number/Base/PanelType.h"
#include "Number/Base/WindowType.h"
#include "Number/Game/ItemPool.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/UI/Window/NoviceGuideWindow.h"

namespace Number {

namespace {

void Missing(const std::string& what) {
    engine::Debug::LogWarning("Board: " + what + " has no receiver in this scene");
}

// The scene's manager, never made on demand: a board without a game session (tools,
// benchmarks) must not start one.
template <class T>
T* Find() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindObjectOfType<T>(true) : nullptr;
}

WindowType ToWindowType(BoardWindow window) {
    // Without a default case, a compiler can warn when a new BoardWindow is not mapped. A value
    // outside the enum falls through to None.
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

const SoundClip& Clip(AudioManager& audio, BoardSound sound) {
    // Returns a reference into `audio`, so the result must not outlive the manager. The click
    // sound stands in for a value outside the enum.
    switch (sound) {
        case BoardSound::ButtonDown:
            return audio.buttonDown;
        case BoardSound::ButtonUp:
            return audio.buttonUp;
        case BoardSound::Merge:
            return audio.merge;
        case BoardSound::Random:
            return audio.random;
        case BoardSound::Change:
            return audio.change;
        case BoardSound::PopOne:
            return audio.popOne;
    }
    return audio.click;
}

// Runs `call` on the scene's GameManager, or says it is missing.
template <class F>
void WithGame(const char* what, F call) {
    // The call runs before WithGame returns, so a lambda may capture locals by reference, as
    // addGold does with its balance.
    if (GameManager* game = Find<GameManager>())
        call(*game);
    else
        Missing(what);
}

}  // namespace

BoardOutlets& BoardOutlets::Current() {
    // Built on the first use and then shared by every caller, so a replaced member stays replaced
    // until Reset.
    static BoardOutlets outlets = SceneDefaults();
    return outlets;
}

BoardOutlets BoardOutlets::SceneDefaults() {
    BoardOutlets o;
    o.showWindow = [](BoardWindow w) {
        if (ViewManager* view = Find<ViewManager>())
            view->ShowWindow(ToWindowType(w));
        else
            Missing(std::string("window ") + ToString(w));
    };
    o.windowOpen = [] {
        ViewManager* view = Find<ViewManager>();
        // Without a ViewManager the answer is false: no window can be open.
        return view && view->WindowOpen();
    };
    o.showGamePanel = [] {
        if (ViewManager* view = Find<ViewManager>())
            view->ShowPanel(PanelType::Game);
        else
            Missing("the game panel");
    };
    o.guideTile = [](UiIndex idx, engine::Vector2 pos) {
        ViewManager* view = Find<ViewManager>();
        // The cast gives null for a null window or one of another class, so those cases and a
        // missing ViewManager all end in the same warning.
        auto* guide =
            view ? dynamic_cast<NoviceGuideWindow*>(view->GetWindow(WindowType::NoviceGuide))
                 : nullptr;
        if (guide)
            guide->ClearAnim(idx, pos);
        else
            Missing("the guide window");
    };
    o.addGold = [](int count) {
        // Stays 0 when there is no GameManager, so the caller then gets 0 as the balance, along
        // with the logged warning.
        int balance = 0;
        WithGame("gold", [&](GameManager& game) { balance = game.AddGold(count); });
        return balance;
    };
    o.checkPropVideo = [](int gold) {
        // No warning here: without a ViewManager there is no panel to update.
        if (ViewManager* view = Find<ViewManager>())
            view->CheckPropVideo(gold);
    };
    o.showComment = [] { WithGame("the rating prompt", [](GameManager& g) { g.ShowComment(); }); };
    o.gameProcess = [] { WithGame("merge progress", [](GameManager& g) { g.GameProcess(); }); };
    o.openRed = [] { WithGame("the cash envelope", [](GameManager& g) { g.OpenRed(); }); };
    o.gameOver = [] { WithGame("game over", [](GameManager& g) { g.GameOver(); }); };
    o.playSound = [](BoardSound sound) {
        // Without an AudioManager the sound is dropped silently; vibration below behaves the same
        // way.
        if (AudioManager* audio = Find<AudioManager>())
            audio->PlayOneSound(Clip(*audio, sound), 1);
    };
    o.vibrate = [](int ms) {
        if (AudioManager* audio = Find<AudioManager>())
            audio->SetVibrator(ms);
    };
    o.pool = []() -> ItemPool* {
        GameManager* game = Find<GameManager>();
        // The session's own pool comes first. A scene without a GameManager, or with one whose
        // pool is unset, falls back to a pool found in the scene; the result is null if there is
        // none, so callers must check it.
        return game && game->pool ? game->pool : Find<ItemPool>();
    };
    return o;
}

const char* ToString(BoardWindow window) {
    switch (window) {
        case BoardWindow::NoviceGuide:
            return "NoviceGuide";
        case BoardWindow::NewNumber:
            return "NewNumber";
        case BoardWindow::LevelUp:
            return "LevelUp";
        case BoardWindow::Revive:
            return "Revive";
    }
    return "?";
}

// These names begin in lower case, like the AudioManager clips that Clip picks, while the window
// names above follow their enumerators.
const char* ToString(BoardSound sound) {
    switch (sound) {
        case BoardSound::ButtonDown:
            return "buttonDown";
        case BoardSound::ButtonUp:
            return "buttonUp";
        case BoardSound::Merge:
            return "merge";
        case BoardSound::Random:
            return "random";
        case BoardSound::Change:
            return "change";
        case BoardSound::PopOne:
            return "popOne";
    }
    return "?";
}

}  // namespace Number
