// The own report tracker's cost on the frame. The frame is the game's own while it plays
// merges (the board, its sequences and saves, drawn at 1080 x 1920 on the headless
// platform, as bench_merge_frame runs it), with the tracker logged in and idle; against it
// the same frame when the tracker posts a batch of 30 queued events, and the frame that
// takes the server's acknowledgement (and drops the records from the queue file). Also one
// queued event on the calling thread. The report server is the local one on a loopback
// port. Frames are 1/50 s, so each holds exactly one fixed step (where batches start).
#include <benchmark/benchmark.h>

#include <time.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardRules.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Manager/GameDataManager.h"
#include "Support/BenchBoard.h"

namespace {

using namespace engine;
using namespace Number;
using KozuGames::tracking::KozuDataTracker;
using KozuGames::tracking::TrackParameters;

constexpr double kFrame = 1.0 / 50;
constexpr int kBatchEvents = 30;

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<devserver::Server> server;
    std::unique_ptr<Platform> platform;
    Scene scene;
    std::unique_ptr<GameLoop> loop;
    std::unique_ptr<UIRenderer> renderer;
    EventSystem events;
    GameMainContent* game = nullptr;
    KozuDataTracker* tracker = nullptr;
    bool merging = true;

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
        PlatformOptions platformOptions;
        platformOptions.width = 1080;
        platformOptions.height = 1920;
        platformOptions.headless = true;
        platformOptions.audio = false;
        platform = CreatePlatform(platformOptions);
        Screen::SetSize(platform->screenWidth(), platform->screenHeight());
        Random::InitState(7);
        bench::SilenceBoardOutlets();
        scene.MakeActive();
        loop = std::make_unique<GameLoop>(scene);
        renderer = std::make_unique<UIRenderer>(platform->renderer(), platform->text());
        loop->AddSystem(&events);
        loop->AddSystem(renderer.get());
        BoardScene::RegisterAssets();
        game = bench::BuildBenchBoard();
        tracker = KozuDataTracker::StartUp();
        auto config = std::make_shared<KozuGames::Config::DefaultGameConfig>();
        config->openDataTracker = true;
        config->openDataTrackerProbability = 1;
        KozuGames::Config::GameConfigHelper::SetGameConfig(config);
        Frame();
        KozuDataTracker::trackBatchTrack(true);  // the login
        for (int i = 0; i < 2000 && !tracker->loginSuccess(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        KozuDataTracker::trackBatchTrack(false);  // what was queued before it
        Settle();
    }
    ~Rig() {
        loop.reset();
        DOTween::Clear();
        scene.Clear();
        BoardOutlets::Reset();
        Resources::Reset();
        HttpClient::CloseMain();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Frames until nothing is in flight or queued.
    void Settle() {
        for (int i = 0; i < 2000 && (HttpClient::Main().activeCount() > 0 ||
                                     tracker->queuedCount() > 0 || !tracker->loginSuccess());
             ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // One frame of play: a new merge whenever the last one is done.
    void Frame() {
        if (merging && !game->busy())
            bench::StartMerge(*game);
        loop->Tick(kFrame);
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

// CPU time of this thread: the machine is shared, and a frame's own work is the question.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every timed frame comes after the same short pause (the others wait for the server
// between frames, and a thread that slept starts on cold caches).
double TimedFrame(Rig& rig) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double start = ThreadCpuSeconds();
    rig.Frame();
    return ThreadCpuSeconds() - start;
}

void BM_MergeFrame(benchmark::State& state) {
    Rig& rig = Shared();
    rig.merging = state.range(0) != 0;
    for (auto _ : state)
        state.SetIterationTime(TimedFrame(rig));
}
BENCHMARK(BM_MergeFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Only the frame whose fixed step sends the batch is timed.
void BM_MergeFramePostingABatch(benchmark::State& state) {
    Rig& rig = Shared();
    rig.merging = state.range(0) != 0;
    for (auto _ : state) {
        rig.Queue(kBatchEvents);
        const double seconds = TimedFrame(rig);
        if (rig.tracker->recordsInFlight() != kBatchEvents) {
            state.SkipWithError("no batch of 30 went out");
            break;
        }
        state.SetIterationTime(seconds);
        rig.Settle();
    }
}
BENCHMARK(BM_MergeFramePostingABatch)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Only the frame that finishes the batch's request (reads the answer, drops the records
// from the queue and its file) is timed.
void BM_MergeFrameTakingTheAcknowledgement(benchmark::State& state) {
    Rig& rig = Shared();
    rig.merging = state.range(0) != 0;
    for (auto _ : state) {
        rig.Queue(kBatchEvents);
        rig.Frame();
        double seconds = 0;
        for (int i = 0; i < 500 && rig.tracker->recordsInFlight() > 0; ++i)
            seconds = TimedFrame(rig);
        if (rig.tracker->queuedCount() != 0) {
            state.SkipWithError("the batch was not acknowledged");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_MergeFrameTakingTheAcknowledgement)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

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
