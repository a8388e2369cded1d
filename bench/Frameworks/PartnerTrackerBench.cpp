// The hub's trackEvent on the calling thread with the partner trackers registered
// (Adjust, TrackingIO, ThinkingData through the desktop host), against the in-process
// backend, so every mapped event really goes out through the HTTP client. The client is
// polled between timed calls, as the frame loop does, and that time is not counted.
// BM_TrackEventWithEveryTracker registers everything the game does: the analytics SDK
// stand-in with a key, the partners and the own report tracker (sampled, so each event is
// also appended to its queue file on disk), with the settings database on disk.
// Reported: median and p99 per call (goal: median at most 20 us, nothing waiting on the
// network or fsync on this thread).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"
#include "Frameworks/KozuGames/tracking/PartnerTrackers.h"

namespace {

using KozuGames::tracking::DataTrackingManager;
using KozuGames::tracking::TrackParameters;

constexpr const char* kSettings = R"({
    "adjustKey": "adjusttoken1", "channelID": "desktop", "trackingIOKey": "reyun-key",
    "trackingIOManualInit": false, "thinkingdataKey": "td-app-id",
    "thinkingdataAppcode": "number2048", "thinkingdataUrl": "${backend}/thinkingdata",
    "trackServerUrl": "${backend}",
    "adjustTrackEvent": ["EnterGame", "tok_enter", "EVENT_AD_VIEW", "tok_adview"],
    "talkingDataUrl": "${backend}/talkingdata", "reportServerUrl": "${backend}",
    "PLAYER_DATA_ENCRYPT_KEY": "5820473916",
    "localizedConfigs": [{"lang": "en", "talkingDataKey": "bench-key"}]})";

// Times one trackEvent after another, polling the HTTP client between them untimed.
void TimeTrackEvents(benchmark::State& state, DataTrackingManager* hub) {
    // Mapped by both tables, by one, and by none.
    const std::vector<std::string> names = {"EnterGame", "EVENT_AD_VIEW", "Uparpu_Banner_Show",
                                            "Merge"};
    const TrackParameters parameters{{"ScreenWidth", "1080"}, {"ScreenHeight", "1920"}};
    std::vector<double> micros;
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hub->trackEvent(names[i++ % names.size()], parameters);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        engine::HttpClient::Main().Poll();
        state.ResumeTiming();
    }
    engine::HttpClient::Main().WaitAll(10);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void BM_TrackEventWithPartners(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    devserver::ServerOptions options;
    options.secretKey = "0123456789abcdef0123456789abcdef";
    options.limits = devserver::ServerLimits::Unlimited();
    devserver::Server server(options);
    if (!server.Start()) {
        state.SkipWithError("the backend did not start");
        return;
    }
    KozuGames::Config::ConfigPlaceholders::Set("backend", server.BaseUrl());
    engine::Resources::RegisterText(BuildTools::AppConfig::kResource, kSettings);
    BuildTools::AppConfig::ResetInstance();
    engine::Scene scene;
    engine::GameLoop loop(scene);
    KozuGames::tracking::PartnerTrackers::BeforeFirstScene();
    KozuGames::tracking::PartnerTrackers::AfterFirstScene();
    DataTrackingManager* hub = DataTrackingManager::Instance();
    loop.Tick(1.0 / 60);

    TimeTrackEvents(state, hub);
    engine::HttpClient::CloseMain();
    scene.Clear();
    KozuGames::Config::ConfigPlaceholders::Clear();
}
BENCHMARK(BM_TrackEventWithPartners)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_TrackEventWithEveryTracker(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("number-every-tracker-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    engine::Application::SetPersistentDataPath(dir.string());
    devserver::ServerOptions options;
    options.secretKey = "0123456789abcdef0123456789abcdef";
    options.limits = devserver::ServerLimits::Unlimited();
    options.report.intervalTime = 3600;
    options.report.poolSize = 100000;
    devserver::Server server(options);
    if (!server.Start()) {
        state.SkipWithError("the backend did not start");
        return;
    }
    KozuGames::Config::ConfigPlaceholders::Set("backend", server.BaseUrl());
    engine::Resources::RegisterText(BuildTools::AppConfig::kResource, kSettings);
    BuildTools::AppConfig::ResetInstance();
    {
        engine::Scene scene;
        scene.MakeActive();
        engine::GameLoop loop(scene);
        KozuGames::tracking::PartnerTrackers::BeforeFirstScene();
        DataTrackingManager::StartUp(BuildTools::AppConfig::Instance());
        KozuGames::tracking::KozuDataTracker* own = KozuGames::tracking::KozuDataTracker::StartUp();
        auto remote = std::make_shared<KozuGames::Config::DefaultGameConfig>();
        remote->openDataTracker = true;
        remote->openDataTrackerProbability = 1;
        KozuGames::Config::GameConfigHelper::SetGameConfig(remote);
        KozuGames::tracking::PartnerTrackers::AfterFirstScene();
        for (int frame = 0; frame < 3; ++frame)
            loop.Tick(1.0 / 60);
        if (!own || !own->shouldTrack()) {
            state.SkipWithError("the own tracker did not sample this device");
        } else {
            TimeTrackEvents(state, DataTrackingManager::Instance());
            state.counters["queued"] = static_cast<double>(own->queuedCount());
        }
        engine::HttpClient::CloseMain();
        scene.Clear();
    }
    KozuGames::Config::GameConfigHelper::Reset();
    KozuGames::Config::ConfigPlaceholders::Clear();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TrackEventWithEveryTracker)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
