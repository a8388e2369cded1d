// The frame-time spread while ads load in the background: a frame of 500 objects with
// 1,000 tweens, ticked as the game ticks it, while the simulated mediation SDK keeps three
// ad units loading from the local backend (each answer 20 ms away, 70 % fills), against
// the same frames without ads. A load must never make a frame wait: the counters give the
// median, the 99th percentile and the longest frame in milliseconds, and the frames above
// the 60 Hz budget (16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Optional/Max/MaxSdk.h"

namespace {

using namespace engine;
using Optional::Max::MaxAdFormat;
using Optional::Max::MaxSdk;

constexpr double kBudgetSeconds = 1.0 / 60;

void BuildFrame() {
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 500; ++i) {
        GameObject* object = GameObject::Create("tile", root);
        auto* image = object->AddComponent<UI::Image>();
        DOAnchorPos(object->transform(), {100.0f + i, 50}, 1.0f)->SetLoops(-1, LoopType::Yoyo);
        DOColor(image, Color(1, 0, 0, 0.5f), 0.7f)->SetLoops(-1, LoopType::Yoyo);
    }
}

void Report(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double share) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))];
    };
    state.counters["p50_ms"] = at(0.5) * 1000;
    state.counters["p99_ms"] = at(0.99) * 1000;
    state.counters["max_ms"] = frames.back() * 1000;
    state.counters["over_budget"] = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](double s) { return s > kBudgetSeconds; }));
}

void RunFrames(benchmark::State& state, bool withAds) {
    devserver::ServerOptions options;
    options.secretKey = "0123456789abcdef0123456789abcdef";
    options.seed = 3;
    devserver::AdNetworkSettings ads;
    ads.defaults.fillRate = 0.7;
    ads.defaults.latencyMs = 20;
    options.adNetwork = ads;
    devserver::Server server(options);
    if (!server.Start()) {
        state.SkipWithError("the backend did not start");
        return;
    }
    Scene scene;
    GameLoop loop(scene);
    BuildFrame();
    MaxSdk::Reset();
    MaxSdk& sdk = MaxSdk::Instance();
    sdk.SetServerUrl(server.BaseUrl() + "/ad");
    sdk.InitializeSdk();
    const std::vector<std::pair<MaxAdFormat, std::string>> units = {
        {MaxAdFormat::Rewarded, "bench-rewarded"},
        {MaxAdFormat::Interstitial, "bench-interstitial"},
        {MaxAdFormat::AppOpen, "bench-appopen"}};
    int answers = 0;
    std::vector<Optional::Max::MaxSdkSubscription> subscriptions;
    for (const auto& [format, unit] : units) {
        auto& events = sdk.EventsOf(format);
        subscriptions.push_back(events.OnAdLoadedEvent.Subscribe([&](auto&, auto&) { ++answers; }));
        subscriptions.push_back(
            events.OnAdLoadFailedEvent.Subscribe([&](auto&, auto&) { ++answers; }));
    }
    loop.Tick(kBudgetSeconds);
    // The game opens libcurl before its first frame: one answered load first, untimed.
    if (withAds) {
        sdk.LoadRewardedAd("bench-warm-up");
        for (int i = 0; i < 5000 && answers == 0; ++i) {
            loop.Tick(kBudgetSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        answers = 0;
    }
    int asked = 0;

    std::vector<double> frames;
    for (auto _ : state) {
        // Once every load has answered, a new load of each unit: three are always in
        // flight or about to answer.
        if (withAds && answers == asked) {
            for (const auto& [format, unit] : units) {
                if (format == MaxAdFormat::Rewarded)
                    sdk.LoadRewardedAd(unit);
                else if (format == MaxAdFormat::Interstitial)
                    sdk.LoadInterstitial(unit);
                else
                    sdk.LoadAppOpenAd(unit);
            }
            asked += static_cast<int>(units.size());
        }
        auto start = std::chrono::steady_clock::now();
        loop.Tick(kBudgetSeconds);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
        // The rest of the frame's 16.7 ms goes by as the game's pacing would let it.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.counters["ad_answers"] = answers;
    Report(state, frames);
    subscriptions.clear();
    MaxSdk::Reset();
    HttpClient::CloseMain();
    scene.Clear();
    DOTween::Clear();
}

void BM_FramesWhileAdsLoad(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_FramesWithoutAds(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWhileAdsLoad)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesWithoutAds)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
