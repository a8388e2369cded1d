// The own report tracker's cost on the frame: a frame of a busy scene (500 objects with
// 1,000 running tweens) with the tracker logged in and idle, the same frame when it posts
// a batch of 30 queued events, and the frame that takes the server's acknowledgement (and
// rewrites the queue file); also one queued event on the calling thread. The report
// server is the local one on a loopback port.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Storage/Application.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"

namespace {

using namespace engine;
using KozuGames::tracking::KozuDataTracker;
using KozuGames::tracking::TrackParameters;

constexpr double kFrame = 1.0 / 60;
constexpr int kBatchEvents = 30;

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<devserver::Server> server;
    Scene scene;
    std::unique_ptr<GameLoop> loop;
    KozuDataTracker* tracker = nullptr;

    Rig() {
        Debug::SetConsoleEnabled(false);
        dir = std::filesystem::temp_directory_path() / ("kozu-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        devserver::ServerOptions options;
        options.secretKey = "00112233445566778899AABBCCDDEEFF";
        options.workerThreads = 2;
        options.limits.reportsPerDevicePerMinute = 0;
        options.limits.reportsPerAddressPerMinute = 0;
        options.report.intervalTime = 3600;
        options.report.poolSize = kBatchEvents;
        server = std::make_unique<devserver::Server>(options);
        server->Start();
        ::setenv("NUMBER_APPCONFIG_reportServerUrl", server->BaseUrl().c_str(), 1);
        BuildTools::AppConfig::ResetInstance();
        Application::SetPersistentDataPath(dir.string());
        scene.MakeActive();
        loop = std::make_unique<GameLoop>(scene);
        GameObject* root = GameObject::Create("root");
        for (int i = 0; i < 500; ++i) {
            GameObject* object = GameObject::Create("tile", root);
            auto* image = object->AddComponent<UI::Image>();
            DOAnchorPos(object->transform(), {100.0f + i, 50}, 1.0f)->SetLoops(-1, LoopType::Yoyo);
            DOColor(image, Color(1, 0, 0, 0.5f), 0.7f)->SetLoops(-1, LoopType::Yoyo);
        }
        tracker = KozuDataTracker::StartUp();
        auto config = std::make_shared<KozuGames::Config::DefaultGameConfig>();
        config->openDataTracker = true;
        config->openDataTrackerProbability = 1;
        KozuGames::Config::GameConfigHelper::SetGameConfig(config);
        loop->Tick(kFrame);
        KozuDataTracker::trackBatchTrack(true);
        Settle();
    }
    ~Rig() {
        loop.reset();
        scene.Clear();
        DOTween::Clear();
        HttpClient::CloseMain();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Frames until nothing is in flight or queued.
    void Settle() {
        for (int i = 0; i < 2000 && (HttpClient::Main().activeCount() > 0 ||
                                     tracker->queuedCount() > 0 || !tracker->loginSuccess());
             ++i) {
            loop->Tick(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Queue(int events) {
        TrackParameters params{{"level", "7"}, {"position", "GamePanel"}, {"score", "123456"}};
        for (int i = 0; i < events; ++i)
            KozuDataTracker::track("Merge_Number", &params);
    }
};

Rig& Shared() {
    static Rig rig;
    return rig;
}

void BM_FrameIdle(benchmark::State& state) {
    Rig& rig = Shared();
    for (auto _ : state)
        rig.loop->Tick(kFrame);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

void BM_FramePostingABatch(benchmark::State& state) {
    Rig& rig = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        rig.Queue(kBatchEvents);
        state.ResumeTiming();
        rig.loop->Tick(kFrame);  // the full pool goes out at this frame's fixed step
        state.PauseTiming();
        if (rig.tracker->recordsInFlight() != kBatchEvents)
            state.SkipWithError("no batch went out");
        rig.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FramePostingABatch)->Unit(benchmark::kMicrosecond);

void BM_FrameTakingTheAcknowledgement(benchmark::State& state) {
    Rig& rig = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        rig.Queue(kBatchEvents);
        rig.loop->Tick(kFrame);
        // Let the reply reach the socket, so the next frame finishes the request.
        for (int i = 0; i < 200 && rig.tracker->recordsInFlight() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
            rig.loop->Tick(kFrame);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameTakingTheAcknowledgement)->Unit(benchmark::kMicrosecond);

void BM_QueueOneEvent(benchmark::State& state) {
    Rig& rig = Shared();
    int queued = 0;
    for (auto _ : state) {
        rig.Queue(1);
        if (++queued == kBatchEvents - 1) {
            state.PauseTiming();
            KozuDataTracker::trackBatchTrack(false);
            rig.Settle();
            queued = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_QueueOneEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
