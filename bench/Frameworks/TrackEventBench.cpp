// The tracking hub's trackEvent on the calling thread: each call is timed on its own and
// the run reports the median and the 99th percentile as counters (microseconds). The hub
// runs as the game starts it: settings database on disk, the analytics SDK stand-in with
// a key, posting to an in-process local backend. Its posts are only queued on the calling
// thread; the HTTP client's poll (the frame loop's work, untimed here) sends them.
//
// Trackers: MakeTrackers() lists what is registered; add each new tracker there.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using KozuGames::tracking::DataTracker;
using KozuGames::tracking::DataTrackingManager;
using KozuGames::tracking::TrackParameters;

// The trackers the game registers. None of the hub's own yet: the SDK stand-in is the
// whole fan-out.
std::vector<std::unique_ptr<DataTracker>> MakeTrackers() {
    return {};
}

// A requests-per-frame figure: the HTTP client sends what was queued once per frame.
constexpr int kCallsPerPoll = 8;

class TrackingWorld {
  public:
    TrackingWorld() {
        scene_.MakeActive();  // the hub's object lives and dies with this world
        std::string pattern = std::filesystem::temp_directory_path() / "number-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            folder_ = pattern;
        engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
        engine::PlayerPrefs::Open(folder_ / "prefs.db");
        devserver::ServerOptions options;
        options.secretKey = "0123456789abcdef0123456789abcdef";
        options.limits = devserver::ServerLimits::Unlimited();
        server_ = std::make_unique<devserver::Server>(options);
        server_->Start();
        KozuGames::Config::ConfigPlaceholders::Set("backend", server_->BaseUrl());
        BuildTools::AppConfig settings;
        settings.talkingDataUrl = "${backend}/talkingdata";
        BuildTools::LocalizedConfig localized;
        localized.talkingDataKey = "bench-key";
        settings.localizedConfigs = {localized};
        DataTrackingManager::StartUp(&settings);
        trackers_ = MakeTrackers();
        for (auto& tracker : trackers_)
            DataTrackingManager::Instance()->RegisterTracker(*tracker);
        engine::HttpClient::Main().WaitAll(10);
    }
    ~TrackingWorld() {
        engine::HttpClient::Main().WaitAll(10);
        engine::HttpClient::CloseMain();
        scene_.Clear();
        trackers_.clear();
        server_.reset();
        engine::PlayerPrefs::Close();
        KozuGames::Config::ConfigPlaceholders::Clear();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    size_t arrived() { return server_->ReceivedReports("/talkingdata/event").size(); }

  private:
    engine::Scene scene_;
    std::filesystem::path folder_;
    std::unique_ptr<devserver::Server> server_;
    std::vector<std::unique_ptr<DataTracker>> trackers_;
};

template <class Call>
void TimeEachCall(benchmark::State& state, Call call) {
    TrackingWorld world;
    std::vector<double> micros;
    int calls = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        call(*DataTrackingManager::Instance());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (++calls % kCallsPerPoll == 0)
            engine::HttpClient::Main().WaitAll(10);  // the frames in between, untimed
    }
    engine::HttpClient::Main().WaitAll(10);
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["arrived"] = static_cast<double>(world.arrived());
}

void BM_TrackEventPlain(benchmark::State& state) {
    TimeEachCall(state,
                 [](DataTrackingManager& hub) { hub.trackEvent("RewardVideo_ReqeustShow"); });
}

void BM_TrackEventWithParameters(benchmark::State& state) {
    const TrackParameters parameters{
        {"canShow", "True"}, {"numCount", "3"}, {"position", std::nullopt}};
    TimeEachCall(state,
                 [&](DataTrackingManager& hub) { hub.trackEvent("CanShowReward", parameters); });
}

void BM_TrackEventWithAdInfo(benchmark::State& state) {
    const TrackParameters parameters{{"position", "revive"}};
    const TrackParameters atad{
        {"callbackInfo",
         R"({"adsource_index":1,"adsource_price":12.5,"publisher_revenue":0.0125,)"
         R"("adunit_format":"RewardedVideo","channel":"desktop","network_firm_id":8})"}};
    TimeEachCall(state, [&](DataTrackingManager& hub) {
        hub.trackEvent("Max_RewardedVideo_Show", &parameters, &atad);
    });
}

BENCHMARK(BM_TrackEventPlain)->UseManualTime()->Iterations(4000);
BENCHMARK(BM_TrackEventWithParameters)->UseManualTime()->Iterations(4000);
BENCHMARK(BM_TrackEventWithAdInfo)->UseManualTime()->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
