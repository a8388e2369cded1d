/*
 * Runs the real game scene headless and steps it by hand at a fixed 1/60 s. The constructor
 * prepares storage, language, random seed and configuration before the scene is built, because the
 * scene reads shared global state; the destructor puts that state back so another scene can follow
 * in the same process.
 */
#include "Support/GamePanelScene.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Other/GameScene.h"
#include "Number/Red/GameConfig.h"

namespace bench {

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kCashOff =
    R"({"configs":[{"userLabel":"T","redPacketConfig":{"isOpenRedEnvelope":false}}]})";

}  // namespace

GamePanelScene::GamePanelScene(const std::string& language, int width, int height,
                               const std::string& folderName,
                               const std::function<void()>& afterBuild) {
    PlatformOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    options.audio = false;
    platform_ = CreatePlatform(options);
    // Leaves the renderer and loop unset, so Frames, Tick and Save must not be called after this.
    if (!platform_)
        return;
    Screen::SetSize(platform_->screenWidth(), platform_->screenHeight());
    dir_ = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Application::SetPersistentDataPath(dir_.string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("new__player_kay", 1);  // a returning player: no guide
    KozuGames::Localization::DeviceLanguage::SetSource([language] { return language; });
    // A fixed seed gives repeated runs the same random sequence.
    Random::InitState(7);
    renderer_ = std::make_unique<UIRenderer>(platform_->renderer(), platform_->text());
    // Draws even when nothing changed, so a still panel costs a full frame too.
    renderer_->mode = UIRenderer::Mode::EveryFrame;
    loop_ = std::make_unique<GameLoop>(scene_);
    loop_->AddSystem(&events_);
    loop_->AddSystem(renderer_.get());
    // Registered before the scene is built, so that loading the local configuration finds this
    // text with the red envelope switched off.
    Resources::RegisterText(KozuGames::Config::GameConfigHelper::kLocalConfigPath, kCashOff);
    Number::BuildGameScene(audio_);
    if (afterBuild)
        afterBuild();
    // 150 frames are 2.5 s of scene time.
    Frames(150);  // the packaged configuration, the loading bar, the game panel
}

// Objects are cleared first, while the services they use still exist; tweens, configuration and
// holders follow. The folder check covers a constructor that returned before choosing one.
GamePanelScene::~GamePanelScene() {
    scene_.Clear();
    DOTween::Clear();
    KozuGames::Config::ConfigManager<Number::GameConfig>::ResetInstance();
    KozuGames::Config::GameConfigHelper::Reset();
    Number::BoardOutlets::Reset();
    frameworks::HolderResets::RunAll();
    Resources::Reset();
    PlayerPrefs::DeleteAll();
    KozuGames::Localization::DeviceLanguage::SetSource({});
    if (!dir_.empty())
        std::filesystem::remove_all(dir_);
}

void GamePanelScene::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Services HTTP requests before each tick, so that their results can reach the scene in
        // that frame.
        HttpClient::Main().WaitAll(0);
        loop_->Tick(kFrame);
    }
}

void GamePanelScene::Tick() {
    loop_->Tick(kFrame);
}

bool GamePanelScene::Save(const std::string& path) {
    // Brings the drawing up to date before the pixels are read back.
    renderer_->DrawSettled();
    return platform_->SavePng(platform_->renderer().ReadPixels(), path);
}

}  // namespace bench
