// The whole puzzle scene (BuildGameScene) on a silent audio device, with a packaged
// configuration chosen by the test and no configuration server (every download fails, so
// the packaged copy serves at once). Saved files go to a temporary data folder.
#pragma once

#include <memory>
#include <string>

#include "../../Engine/Storage/TempDir.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/ad/AdManagerAccess.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/Other/GameScene.h"
#include "Number/UI/Panel/GamePanel.h"
#include "Number/UI/Panel/LoginPanel.h"
#include "ScreensFixture.h"

namespace Number::test {

// An ad manager whose videos are ready when `ready`; the test closes the video.
class RecordingAdManager : public KozuGames::ad::AdManagerAccess {
  public:
    bool ready = true;
    std::vector<std::string> shown;
    KozuGames::ad::AdShowListener last;
    int splashes = 0;

    bool canShowRewardAd(bool) override { return ready; }
    void ShowRewardBasedVideoWithKey(KozuGames::ad::AdShowListener listener,
                                     const std::string& position) override {
        shown.push_back(position);
        last = std::move(listener);
    }
    void showSplash() override { ++splashes; }
    void CloseWithReward() { last.onClose("rewarded", KozuGames::ad::AdInfo{}); }
};

class GameSceneFixture : public ScreensFixture {
  protected:
    static constexpr const char* kCashOff =
        R"({"configs":[{"userLabel":"T","redPacketConfig":{"isOpenRedEnvelope":false}}]})";
    static constexpr const char* kCashOn =
        R"({"configs":[{"userLabel":"T","redPacketConfig":{"isOpenRedEnvelope":true}}]})";

    // A returning player, so the guide window does not cover the screens under test.
    GameSceneFixture() {
        engine::Application::SetPersistentDataPath(dataDir.path().string());
        engine::PlayerPrefs::SetInt("new__player_kay", 1);
    }
    ~GameSceneFixture() override {
        scene.Clear();  // whatever the scene saves on its way out stays in the folder
        engine::Application::SetPersistentDataPath("");
    }

    void Build(const char* config = kCashOff, GameSceneOptions options = {}) {
        engine::Resources::RegisterText(KozuGames::Config::GameConfigHelper::kLocalConfigPath,
                                        config);
        canvas = BuildGameScene(audio, options);
        data = GameDataManager::Instance();
        view = ViewManager::Instance();
        game = GameManager::Instance();
        login = dynamic_cast<LoginPanel*>(view->GetPanel(PanelType::Login));
        panel = view->gamePanel();
    }
    // Until the configuration has been applied and the login panel has run its bar.
    void BuildAndEnter(const char* config = kCashOff, GameSceneOptions options = {}) {
        Build(config, options);
        Seconds(2);
    }

    std::string Toast() const { return HintViewManager::Instance()->CurrentText(); }
    static int Pref(const char* key, int fallback = -1) {
        return engine::PlayerPrefs::GetInt(key, fallback);
    }

    engine::testing::TempDir dataDir;
    engine::GameObject* canvas = nullptr;
    GameDataManager* data = nullptr;
    ViewManager* view = nullptr;
    GameManager* game = nullptr;
    LoginPanel* login = nullptr;
    GamePanel* panel = nullptr;
};

}  // namespace Number::test
