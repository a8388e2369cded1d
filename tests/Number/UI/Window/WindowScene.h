// The puzzle's scene as far as the windows need it, built the way the game builds it: the
// managers, the screen canvas with the toast and the seven window templates, the board
// controller with its pool, and the board's outlets wired to the screens. Frames run at
// 1/60 s through the real frame loop; taps go through the event system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../Engine/Storage/TempDir.h"
#include "../../../Engine/UI/UITestSupport.h"
#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/NumberShowItem.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/UI/Window/GameWindows.h"
#include "Number/UI/Window/NoviceGuideWindow.h"

namespace Number::testing {

// An ad layer with a video ready: the test decides when the player closes it.
class ReadyAds : public KozuGames::ad::AdManagerAccess {
  public:
    bool canShowRewardAd(bool) override { return true; }
    void ShowRewardBasedVideoWithKey(KozuGames::ad::AdShowListener listener,
                                     const std::string& position) override {
        pending = std::move(listener);
        placements.push_back(position);
    }
    // The player watched the video to its end.
    void Finish() {
        const KozuGames::ad::AdShowListener listener = std::move(pending);
        pending = {};
        listener.onClose("rewarded", KozuGames::ad::AdInfo{});
    }
    KozuGames::ad::AdShowListener pending;
    std::vector<std::string> placements;
};

class WindowScene : public engine::UIFixture {
  protected:
    explicit WindowScene(bool adShow = false) {
        engine::PlayerPrefs::Open(dir / "prefs.db");
        engine::Application::SetPersistentDataPath(dir.path().string());
        canvas = MakeCanvas("Canvas");
        canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;

        data = GameDataManager::Instance();
        data->gameConfig.adShow = adShow;
        BoardScene::RegisterAssets();
        data->viewConfig.itemBgs = TileBackgrounds::Sprites();
        game = BoardScene::BuildGameContent(canvas);
        RegisterGameWindows();
        view = ViewManager::Instance();
        for (const char* name : kGameWindowTemplates) {
            engine::GameObject* window = engine::Resources::Instantiate(name, canvas);
            view->windows.push_back(window->GetComponent<WindowBase>());
        }
        hints = HintViewManager::Build(canvas);
        pool = BoardScene::BuildItemPool(nullptr);
        WireBoard();
        manager = GameManager::Instance();  // the start-up: settings, sound, screens
        pool->Init();
        game->Init();
        Frames(2);
    }
    ~WindowScene() override {
        BoardOutlets::Reset();
        LocalAdManager::SetAdManager(nullptr);
        scene.Clear();
        engine::DOTween::Clear();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
    }

    void WireBoard() {
        BoardOutlets& out = BoardOutlets::Current();
        out.showWindow = [](BoardWindow w) {
            const WindowType types[] = {WindowType::NoviceGuide, WindowType::NewNumber,
                                        WindowType::LevelUp, WindowType::Revive};
            ViewManager::Instance()->ShowWindow(types[static_cast<int>(w)]);
        };
        out.windowOpen = [] { return ViewManager::Instance()->WindowOpen(); };
        out.showGamePanel = [] {};
        out.guideTile = [](UiIndex idx, engine::Vector2 pos) {
            auto* guide = static_cast<NoviceGuideWindow*>(
                ViewManager::Instance()->GetWindow(WindowType::NoviceGuide));
            guide->ClearAnim(idx, pos);
        };
        out.addGold = [](int count) { return GameManager::Instance()->AddGold(count); };
        out.gameOver = [] { GameManager::Instance()->GameOver(); };
    }

    std::shared_ptr<ReadyAds> UseReadyAds() {
        auto ads = std::make_shared<ReadyAds>();
        LocalAdManager::SetAdManager(ads);
        return ads;
    }

    template <class T>
    T* Window(WindowType type) {
        return dynamic_cast<T*>(view->GetWindow(type));
    }
    bool IsOpen(WindowType type) { return view->GetWindow(type)->gameObject()->activeSelf(); }

    // Opens a window and lets its opening motion finish.
    template <class T>
    T* Open(WindowType type) {
        view->ShowWindow(type);
        Frames(30);
        return Window<T>(type);
    }

    // A tap on the object at `path` below the canvas, in screen pixels.
    void Tap(const std::string& path) {
        engine::GameObject* target = canvas->Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->activeInHierarchy()) << path;
        const auto corners = target->transform()->GetWorldCorners();
        Click((corners[0] + corners[2]) / 2);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    int Gold() const { return data->gameConfig.Gold(); }
    int Stored(const char* key, int missing = -1) const {
        return engine::PlayerPrefs::GetInt(key, missing);
    }

    engine::testing::TempDir dir;
    engine::GameObject* canvas = nullptr;
    GameDataManager* data = nullptr;
    GameMainContent* game = nullptr;
    ViewManager* view = nullptr;
    HintViewManager* hints = nullptr;
    ItemPool* pool = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace Number::testing
