// CPU per frame of the game panel with a rewarded video ad playing over it (the full-screen
// overlay drawn every frame, its countdown and bar moving), against the same frame with no
// ad up: headless at 1080 x 1920, every frame drawn, the ad served by the local backend.
// The ratio of the two is what the overlay adds to a frame.
//
//   bench_ad_overlay_frame                      the two benchmarks
//   bench_ad_overlay_frame --screenshots DIR    PNGs of each ad kind over the game panel at
//                                               540 x 960, in English and Arabic
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DevServer/Server.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/NullAudioDevice.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Other/GameScene.h"
#include "Number/Red/GameConfig.h"
#include "Optional/Max/MaxAdOverlay.h"
#include "Optional/Max/MaxSdk.h"
#include "Optional/Max/MaxViewAdOverlay.h"
#include "Support/GamePanelScene.h"

namespace {

using namespace engine;
using Optional::Max::MaxAdFormat;
using Optional::Max::MaxSdk;
using Optional::Max::MaxViewAdOverlay;


// Brings up the game panel with a simulated ad SDK fed by an in-process server, then either times
// ticks of it or saves pictures of it. AdScene starts the server first, then builds the panel and
// points the SDK at the server's address during that build. ShowFullScreen and ShowView request an
// ad and step frames until it has loaded, so timing and pictures start with the ad already up. The
// SDK is reached through one shared instance, so scenes must follow one another and not overlap.
devserver::AdUnitSettings Unit(const char* kind, int seconds, bool skippable, int skipAfter) {
    devserver::AdUnitSettings unit;
    unit.latencyMs = 0;
    unit.creativeKind = kind;
    unit.seconds = seconds;
    unit.skippable = skippable;
    unit.skipAfterSeconds = skipAfter;
    return unit;
}

// The puzzle scene on the headless platform with the game panel on screen, the ad
// overlays, and the simulated SDK talking to a local backend.
class AdScene {
  public:
    AdScene(const std::string& language, int width, int height) {
        devserver::ServerOptions serverOptions;
        serverOptions.secretKey = "0123456789abcdef0123456789abcdef";
        serverOptions.adNetwork.emplace();
        auto& units = serverOptions.adNetwork->units;
        units["bench-rewarded"] = Unit("video", 600, false, 0);  // plays through the bench
        units["shot-rewarded"] = Unit("video", 15, true, 5);
        units["bench-interstitial"] = Unit("video", 5, true, 0);
        units["bench-appopen"] = Unit("image", 0, true, 0);
        units["bench-banner"] = Unit("image", 0, false, 0);
        units["bench-mrec"] = Unit("image", 0, false, 0);
        server_ = std::make_unique<devserver::Server>(serverOptions);
        // Without a server the panel is left empty and ok() answers false, so callers must check
        // ok() before using anything else here.
        if (!server_->Start())
            return;
        // The callback runs inside the panel's constructor, after the game scene is built and
        // before its 150 warm-up frames, so the SDK starts up during those frames. It is not
        // called when no platform could be created.
        panel_.emplace(language, width, height, "number-bench-ad-overlay", [this] {
            Optional::Max::MaxAdOverlay::Create();
            MaxViewAdOverlay::Create();
            // Screenshots makes four scenes in one process, each with its own server, so the SDK
            // is reset before it is given the new address; the address must be set before
            // InitializeSdk.
            MaxSdk::Reset();
            MaxSdk::Instance().SetServerUrl(server_->BaseUrl() + "/ad");
            MaxSdk::Instance().InitializeSdk();
        });
    }
    // Goes from user to provider: the SDK, then the HTTP client, then the panel. The server goes
    // last, when the members are destroyed.
    ~AdScene() {
        MaxSdk::Reset();
        HttpClient::CloseMain();
        panel_.reset();
        KozuGames::ad::AdScreenState::Reset();
    }
    bool ok() const { return panel_ && panel_->ok(); }

    // Loads a full-screen ad of `format` from `unit` and shows it; false when none filled.
    bool ShowFullScreen(MaxAdFormat format, const std::string& unit) {
        MaxSdk& sdk = MaxSdk::Instance();
        // Any format that is neither Rewarded nor Interstitial is handled as app open, here and in
        // the load and show chains below, so Banner and MRec belong in ShowView.
        auto ready = [&] {
            return format == MaxAdFormat::Rewarded       ? sdk.IsRewardedAdReady(unit)
                   : format == MaxAdFormat::Interstitial ? sdk.IsInterstitialReady(unit)
                                                         : sdk.IsAppOpenAdReady(unit);
        };
        if (format == MaxAdFormat::Rewarded)
            sdk.LoadRewardedAd(unit);
        else if (format == MaxAdFormat::Interstitial)
            sdk.LoadInterstitial(unit);
        else
            sdk.LoadAppOpenAd(unit);
        // Waits for at most 3000 rounds, at least 3 s of real time. It uses Frames and not Tick
        // because Frames also services the HTTP client, and the sleep gives the server time to
        // answer.
        for (int i = 0; i < 3000 && !ready(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!ready())
            return false;
        if (format == MaxAdFormat::Rewarded)
            sdk.ShowRewardedAd(unit, "Bench");
        else if (format == MaxAdFormat::Interstitial)
            sdk.ShowInterstitial(unit, "CloseRedPacket");
        else
            sdk.ShowAppOpenAd(unit, "Splash");
        Frames(1);
        // A loaded ad is not yet a success: the result is whether the SDK reports one as shown
        // after a further frame.
        return sdk.ShownAd() != nullptr;
    }
    void CloseFullScreen() {
        MaxSdk::Instance().CloseShownAd();
        Frames(2);
    }
    // Shows a view and waits for its ad.
    bool ShowView(MaxAdFormat format, const std::string& unit) {
        MaxSdk& sdk = MaxSdk::Instance();
        // Any format other than Banner is placed as an MRec.
        if (format == MaxAdFormat::Banner) {
            sdk.CreateBanner(unit, Optional::Max::MaxBannerPosition::BottomCenter);
            sdk.ShowBanner(unit);
        } else {
            // Where the native slot is measured, in device points.
            auto* calc = KozuGames::ad::NativeADSizeCalc::Instance();
            // Pixels per device point, found by converting 100 points and dividing by 100. At a
            // density of 2, a 300-point slot is 600 pixels wide, and a left edge measured at 240
            // pixels is passed to CreateMRec as 120 points.
            const float density = MaxViewAdOverlay::DpToPixels(100) / 100;
            const int width = static_cast<int>(MaxViewAdOverlay::DpToPixels(300));
            sdk.CreateMRec(unit, calc->GetNativeLeft(width) / density,
                           calc->GetNativeTop() / density);
            sdk.ShowMRec(unit);
        }
        // Same waiting limit as for full-screen ads. The result of ViewAd is dereferenced
        // directly, so the view has to be created above before this loop runs.
        for (int i = 0; i < 3000 && !sdk.ViewAd(format, unit)->loaded; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(3);  // drawn, and the game panel has made its room
        return sdk.ViewAd(format, unit)->loaded;
    }
    void Frames(int count) { panel_->Frames(count); }
    // Advances the loop without servicing the HTTP client, which keeps that work out of the timed
    // loop.
    void Tick() { panel_->Tick(); }
    bool Save(const std::string& path) { return panel_->Save(path); }

  private:
    // Declared before panel_ so that it is destroyed after it: the backend outlives the scene that
    // talks to it.
    std::unique_ptr<devserver::Server> server_;
    std::optional<bench::GamePanelScene> panel_;
};

// Both benchmarks share this path and differ only in the ShowFullScreen call. Building the scene
// and loading the ad happen before the timed loop and are not counted.
void RunFrames(benchmark::State& state, bool video) {
    AdScene scene("en_US", 1080, 1920);
    if (!scene.ok()) {
        state.SkipWithError("no headless platform or backend");
        return;
    }
    if (video && !scene.ShowFullScreen(MaxAdFormat::Rewarded, "bench-rewarded")) {
        state.SkipWithError("the video did not fill");
        return;
    }
    for (auto _ : state)
        scene.Tick();
    // Read after the last tick: 1 shows that the video was still up at the end, while 0 in the
    // video run means that some frames may have been timed without it.
    state.counters["video_up"] = MaxSdk::Instance().ShownAd() ? 1 : 0;
}

void BM_GamePanelWithVideoAdFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GamePanelWithVideoAdFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_GamePanelNoAdFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GamePanelNoAdFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Stops at the first failure and returns 1, which becomes the exit code; pictures already written
// stay. Names join ad kind and language, as in ad_rewarded_en_US.png.
int Screenshots(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const char* language : {"en_US", "ar_SA"}) {
        const std::string suffix = std::string("_") + language + ".png";
        AdScene scene(language, 540, 960);
        if (!scene.ok())
            return 1;
        if (!scene.ShowFullScreen(MaxAdFormat::Rewarded, "shot-rewarded"))
            return 1;
        // 240 frames of 1/60 s are 4 s of scene time, short of both the unit's 15 s length and its
        // 5 s skip point.
        scene.Frames(4 * 60);  // mid-play
        if (!scene.Save(dir + "/ad_rewarded" + suffix))
            return 1;
    }
    // The rewarded ad is never closed above, so the other kinds start from new scenes.
    for (const char* language : {"en_US", "ar_SA"}) {
        const std::string suffix = std::string("_") + language + ".png";
        AdScene scene(language, 540, 960);
        if (!scene.ok())
            return 1;
        if (!scene.ShowFullScreen(MaxAdFormat::Interstitial, "bench-interstitial"))
            return 1;
        scene.Frames(30);  // its close button is up
        if (!scene.Save(dir + "/ad_interstitial" + suffix))
            return 1;
        // Closed before the next ad is requested, so that the ShownAd check in ShowFullScreen
        // speaks for the app open ad and not for this one.
        scene.CloseFullScreen();
        if (!scene.ShowFullScreen(MaxAdFormat::AppOpen, "bench-appopen"))
            return 1;
        scene.Frames(10);
        if (!scene.Save(dir + "/ad_appopen" + suffix))
            return 1;
        scene.CloseFullScreen();
        if (!scene.ShowView(MaxAdFormat::Banner, "bench-banner") ||
            !scene.Save(dir + "/ad_banner" + suffix))
            return 1;
        // No call hides the banner first, so the native picture is taken with the banner still
        // requested.
        if (!scene.ShowView(MaxAdFormat::MRec, "bench-mrec") ||
            !scene.Save(dir + "/ad_native" + suffix))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments, since it would reject this flag as
    // unrecognized. That is what happens when the directory is left out: the program exits with 1.
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0)
        return Screenshots(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
