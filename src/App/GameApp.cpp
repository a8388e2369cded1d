#include "App/GameApp.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "App/AutoplayAdWatcher.h"
#include "App/DemoScene.h"
#include "App/FramePacer.h"
#include "App/HostToastOverlay.h"
#include "App/ProcessStores.h"
#include "Engine/Automation/AutomationDump.h"
#include "Engine/Automation/ScriptRunner.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Json/Json.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/KozuGames/NetWork/ErrorReport.h"
#include "Frameworks/KozuGames/ad/AdManager.h"
#include "Frameworks/KozuGames/ad/RewardAdCloseHandler.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/android/DesktopHostSettings.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"
#include "Frameworks/KozuGames/tracking/PartnerTrackers.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Number/Game/BoardAutomation.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "Number/Manager/GameManager.h"
#include "Number/Other/GameScene.h"
#include "Number/Red/GameConfigManager.h"
#include "Optional/Max/MaxAdAdapter.h"
#include "Optional/Max/MaxAdDump.h"
#include "Optional/Max/MaxAdOverlay.h"
#include "Optional/Max/MaxViewAdOverlay.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"
#include "RedPacketCumulative/Other/RedCountDown.h"

namespace app {

using namespace engine;

namespace {
// How long a headless frame waits for the in-process server's replies at most.
constexpr double kHeadlessSettleSeconds = 2.0;
}  // namespace

struct GameApp::Systems {
    std::unique_ptr<Platform> platform;
    Scene scene;
    std::unique_ptr<GameLoop> loop;
    std::unique_ptr<UIRenderer> renderer;
    std::unique_ptr<EventSystem> events;
};

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    if (systems_) {
        systems_->scene.Clear();
        DOTween::Clear();
    }
    // Idle kept-alive connections would hold the embedded server's workers until they
    // time out.
    HttpClient::CloseMain();
    KozuGames::Net::ErrorReport::Shutdown();  // waits 0.3 s at most for posts
    CurlLibrary::JoinBackground();
    backend_.Stop();
    PlayerPrefs::Close();
    ProcessStores::Reset();
}

bool GameApp::Screenshot(const std::string& path) {
    // Redraw into the back buffer and read it before any present: a window's buffer is
    // undefined after a swap, and headless frames are not drawn unless asked for.
    systems_->renderer->DrawSettled();
    return systems_->platform->SavePng(systems_->platform->renderer().ReadPixels(), path);
}

bool GameApp::Dump(const std::string& path) {
    DumpSources sources;
    sources.log = &log_;
    sources.prefs = [] {
        nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
        for (const PrefEntry& entry : PlayerPrefs::Entries()) {
            std::visit([&](const auto& value) { prefs[entry.key] = value; }, entry.value);
        }
        return prefs;
    };
    sources.board = [] { return Number::BoardIds(); };
    sources.panels = [] { return Number::ActivePanelNames(); };
    sources.windows = [] { return Number::ActiveWindowNames(); };
    sources.uiWindows = [] { return kozu::uiframework::GameUIManager::OpenWindowNames(); };
    sources.ledger = [] {
        const auto* ledger = RedPacketCumulative::RedEnvelopeManager::Instance();
        return nlohmann::ordered_json{
            {"initialized", ledger->Initialized()},
            {"loggedIn", ledger->IsLoginSuccess()},
            {"live", ledger->IsRedEnvelopeOpen()},
            {"playerId", ledger->PlayerId()},
            {"money", ledger->PlayerMoney()},
            {"moneyText", ledger->MoneyString},
            {"melon", ledger->PlayerMelon()},
            {"thirdCoin", ledger->PlayerThirdCoin()},
            {"totalThirdCoin", ledger->PlayerTotalThirdCoins()},
            {"mergeCount", RedPacketCumulative::RedEnvelopeManager::MergeCount()},
            {"maxMergeCount", RedPacketCumulative::RedEnvelopeManager::MaxMergeCount()},
            {"slotCount", ledger->slotCount},
            {"adRedCount", RedPacketCumulative::RedEnvelopeManager::AdRedCount()},
            {"country", ledger->country},
            {"offlineDuringTime", ledger->offlineDuringTime},
            {"offlineSurplusTime", ledger->offlineSurplusTime},
            {"templates", !ledger->slotPage.empty() && !ledger->cashPage.empty()},
        };
    };
    sources.ads = [] { return Optional::Max::MaxAdsOnScreen(); };
    sources.texts = [this] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (Text* text : systems_->scene.FindObjectsOfType<Text>()) {
            if (text->isActiveAndEnabled())
                texts.emplace_back(text->gameObject()->Path(), text->text());
        }
        return texts;
    };
    std::string error;
    // Log lines and stored texts may hold raw bytes: written as U+FFFD, not an abort.
    if (!FileUtil::WriteAllTextAtomic(path, Json::Dump(BuildDump(sources), true) + "\n", &error)) {
        Debug::LogError("dump: " + error);
        return false;
    }
    return true;
}

std::string GameApp::OpenStorage() {
    Application::EnableSaving();
    const std::string folder = Application::persistentDataPath();
    // Left by writes that a kill or power loss interrupted; nothing reads them.
    if (const int stale = FileUtil::RemoveStaleTemporaryFiles(folder))
        Debug::Log("removed " + std::to_string(stale) + " stale temporary files from " + folder);
    std::string problem;
    std::string error;
    if (!Application::CheckPersistentDataWritable(&error)) {
        problem = "the data folder cannot be written";
    } else if (!PlayerPrefs::Open(folder + "/prefs.sqlite")) {
        problem = "the settings database cannot be opened";
        error = "see the PlayerPrefs error above";
    }
    if (problem.empty())
        return problem;
    // Every file stays as it is, so whatever was saved before is there once the cause
    // (a full disk, a read-only mount) is gone.
    Debug::LogError("Progress will not be saved this run: " + problem + " (" + error + ")");
    Application::DisableSaving(problem);
    return problem;
}

namespace {

// The ad manager builds its adapters from the configuration's ad list and shows the
// banner once the configuration is applied; the mediation adapter sends each impression's
// revenue to the manager and asks it whether the banner is still wanted.
void WireAds() {
    using KozuGames::ad::AdManager;
    Optional::Max::MaxAdAdapter::Register(AdManager::Instance()->ContributionManager, [] {
        return AdManager::IsInstantiated() && AdManager::Instance()->isShowBanner;
    });
    Number::GameConfigManagerHooks& hooks = Number::GameConfigManager::Instance()->hooks;
    hooks.initAd = [](const std::vector<KozuGames::Config::AdConfig>& adConfigs,
                      const std::shared_ptr<Number::GameConfig>& config) {
        AdManager::Instance()->InitAd(adConfigs, config);
    };
    hooks.showBannerAd = [] { AdManager::Instance()->showBannerAd(); };
}

}  // namespace

int GameApp::Run() {
    ProcessStores::Reset();  // whatever an earlier game in this process left
    Debug::SetConsoleLevel(options_.logLevel);
    if (!options_.dataDir.empty())
        Application::SetPersistentDataPath(options_.dataDir);
    const std::string noSaving = OpenStorage();
    Random::InitState(options_.seed ? *options_.seed : static_cast<unsigned>(std::time(nullptr)));

    std::vector<ScriptCommand> commands;
    if (!options_.script.empty()) {
        std::string error;
        std::optional<std::string> text = FileUtil::ReadAllText(options_.script, &error);
        if (!text) {
            Debug::LogError("cannot read the script: " + error);
            return 2;
        }
        ScriptParseResult parsed = ParseScript(*text);
        if (!parsed.ok()) {
            Debug::LogError(options_.script + ": " + parsed.error);
            return 2;
        }
        commands = std::move(parsed.commands);
    }

    PlatformOptions platformOptions;
    platformOptions.width = options_.width;
    platformOptions.height = options_.height;
    platformOptions.title = "Number Merge";
    platformOptions.headless = options_.headless;
    platformOptions.audio = !options_.headless;  // bots and tests run silent
    systems_ = std::make_unique<Systems>();
    Systems& s = *systems_;
    s.platform = CreatePlatform(platformOptions);
    if (!s.platform)
        return 1;
    Platform& platform = *s.platform;
    Screen::SetSize(platform.screenWidth(), platform.screenHeight());
    Resources::SetImageLoader(
        [&platform](const std::string& path) { return platform.LoadImage(path); });

    s.loop = std::make_unique<GameLoop>(s.scene);
    s.events = std::make_unique<EventSystem>();
    s.renderer = std::make_unique<UIRenderer>(platform.renderer(), platform.text());
    s.renderer->clearColor = Color::FromRgba8(0x13, 0x18, 0x3a);
    // Headless, nobody looks at a frame but a screenshot, which draws its own.
    if (options_.drawEveryFrame) {
        s.renderer->mode = UIRenderer::Mode::EveryFrame;
    } else if (options_.headless) {
        s.renderer->mode = UIRenderer::Mode::OnRequest;
    }
    s.loop->AddSystem(s.events.get());
    s.loop->AddSystem(s.renderer.get());

    if (!backend_.Start(options_.backend, Application::persistentDataPath() + "/devserver",
                        Resources::Root(), options_.attributionNetwork)) {
        return 1;
    }
    // Headless frames run as fast as the game logic; the in-process server answers within
    // milliseconds, so a frame waits for it and scripted timelines stay the same on any machine.
    if (options_.headless)
        HttpClient::SetMainSettleSeconds(
            options_.settleSeconds.value_or(backend_.embedded() ? kHeadlessSettleSeconds : 0.0));
    if (!options_.lang.empty())
        KozuGames::android::DesktopHost::SetLanguage(options_.lang);
    KozuGames::android::DesktopHostSettings::SetReferrerOverride(options_.referrer);
    // Both text tables read the device language the way the phone reports it.
    KozuGames::Localization::DeviceLanguage::SetSource(
        [] { return KozuGames::android::GamePlugin::GetLanguage(); });
    RedPacketCumulative::LocalizationTemplates::Register();
    kozu::LocalizationTemplates::Register();
    HostToastOverlay::Create();
    Optional::Max::MaxAdOverlay::Create();
    Optional::Max::MaxViewAdOverlay::Create();
    if (!noSaving.empty()) {
        try {
            KozuGames::android::GamePlugin::showToast("Progress will not be saved: " + noSaving);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("showToast: ") + e.what());
        }
    }
    KozuGames::tracking::PartnerTrackers::BeforeFirstScene();
    // The window framework finds its panels under the prefix the start-up sets ("UI/").
    Number::GameManager::hooks.setLoadExtraPath = [](const std::string& path) {
        kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath(path);
    };
    // Counted merges feed the reward ledger.
    Number::GameManager::hooks.isRedEnvelopeOpen = [] {
        return RedPacketCumulative::RedEnvelopeManager::Instance()->IsRedEnvelopeOpen();
    };
    Number::GameManager::hooks.updateGameProcess = [] {
        RedPacketCumulative::RedEnvelopeManager::Instance()->UpdateGameProcess();
    };
    Number::GameManager::hooks.sendGamePassMsg = [] {
        RedPacketCumulative::RedEnvelopeManager::Instance()->SendGamePassMsg();
    };
    // The envelope timer decides when a counted merge may offer a cash envelope.
    Number::GameManager::hooks.checkRed = [] {
        return RedPacketCumulative::RedCountDown::CheckRed();
    };
    Number::GameManager::hooks.restartRedCountDown = [] {
        RedPacketCumulative::RedCountDown::ReStart();
    };
    if (options_.demo) {
        BuildDemoScene(platform.audio());
        Number::GameConfigManager::Instance()->Init();
    } else {
        // Before the first scene: the hub hears the game's start-up login and reports
        // "EnterGame" when its object starts.
        KozuGames::tracking::DataTrackingManager::StartUp(BuildTools::AppConfig::Instance());
        KozuGames::tracking::KozuDataTracker::StartUp();
        if (!options_.noAds)
            WireAds();
        Number::GameSceneOptions sceneOptions;
        sceneOptions.adShow = !options_.noAds;
        sceneOptions.vibrate = [&platform](int ms) { platform.Vibrate(ms); };
        Number::BuildGameScene(platform.audio(), sceneOptions);  // starts the configuration
    }
    KozuGames::tracking::PartnerTrackers::AfterFirstScene();
    if (!options_.demo)
        KozuGames::ad::RewardAdCloseHandler::Instance()->StartHook();
    // Before curl's background load below: the report worker is a thread of its own.
    KozuGames::Net::ErrorReport::DoSomething();
    if (options_.autoplay > 0) {
        Number::StartAutoplay(
            options_.autoplay, [this] { systems_->loop->RequestQuit(); },
            &AutoplayAdWatcher::AdOnScreen);
        if (!options_.noAds)
            AutoplayAdWatcher::Create();
    }

    std::optional<ScriptRunner> runner;
    if (!options_.script.empty()) {
        AutomationHooks hooks;
        hooks.screenshot = [this](const std::string& path) { return Screenshot(path); };
        hooks.cellCenter = [](int x, int y) { return Number::BoardCellCenter(x, y); };
        hooks.dump = [this](const std::string& path) { return Dump(path); };
        runner.emplace(std::move(commands), std::move(hooks));
    }

    // Started only now: while it opens the library no other thread can be created, and
    // start-up made its threads above. The first frame is drawn meanwhile; the HTTP client
    // sets up the configuration's request at a poll after the load.
    CurlLibrary::LoadInBackground();
    const bool fixedTime = options_.headless || options_.fixedFrameTime;
    FramePacer pacer([&platform] { return platform.NowSeconds(); },
                     [](double seconds) {
                         std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                     });
    double last = platform.NowSeconds();
    std::vector<InputEvent> events;
    for (;;) {
        events.clear();
        platform.PollEvents(events);
        if (runner && !runner->BeforeFrame(events))
            break;
        double dt = options_.frameSeconds;
        const double now = platform.NowSeconds();
        if (!fixedTime)
            dt = std::min(std::max(now - last, 0.0), 0.25);
        last = now;
        s.loop->Tick(dt, events);
        if (runner)
            runner->AfterFrame(dt);
        if (s.loop->quitRequested())
            break;
        if (options_.headless && !runner && options_.autoplay == 0)
            break;  // headless without a script or autoplay: one frame
        // A window keeps to the display's rate (or to a fixed frame time in real time),
        // whether or not the frame had anything to draw.
        if (!options_.headless)
            pacer.Wait(options_.fixedFrameTime ? dt : platform.framePeriodSeconds());
    }

    int exitCode = runner && runner->failed() ? 1 : 0;
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot))
        exitCode = 1;
    if (exitCode == 0 && !noSaving.empty())
        exitCode = kExitNotSaved;  // whoever started the game learns that nothing was kept
    return exitCode;
}

}  // namespace app
