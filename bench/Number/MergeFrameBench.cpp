// CPU per frame while the board plays merges, headless at 1080 x 1920: the engine's frame
// (lifecycle, tweens, the board's sequences and saves) plus the UIRenderer drawing the
// board into the headless platform's software surface. Against the bare render loop of
// the engine: the same platform, renderer and frame loop with an empty scene (a clear and
// a present per frame). The ratio of the two is the board's share of a frame.
//
// BM_BoardIdleFrame draws the same board standing still, to separate the picture's cost
// from the animation's.
//
// Every iteration is one frame of 1/60 s; a new merge starts in the frame the last one
// completes, so nearly every frame is inside a merge animation (slides, redraw, drops).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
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

constexpr double kFrame = 1.0 / 60.0;

// `merge`: start a merge whenever the board is idle; otherwise the board stands still.
void RunBoardFrames(benchmark::State& state, bool merge) {
    auto platform = bench::MakeBoardPlatform();
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "number-bench-merge-frame";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Random::InitState(7);
    bench::SilenceBoardOutlets();
    Scene scene;
    GameLoop loop(scene);
    UIRenderer renderer(platform->renderer(), platform->text());
    EventSystem events;
    loop.AddSystem(&events);
    loop.AddSystem(&renderer);
    BoardScene::RegisterAssets();
    GameMainContent* game = bench::BuildBenchBoard();
    loop.Tick(kFrame);  // first draw: textures and labels made
    int merges = 0, animating = 0;
    for (auto _ : state) {
        if (merge && !game->busy()) {
            bench::StartMerge(*game);
            ++merges;
        }
        loop.Tick(kFrame);
        animating += game->busy() ? 1 : 0;
    }
    state.counters["merges"] = merges;
    state.counters["animatingShare"] =
        static_cast<double>(animating) / static_cast<double>(state.iterations());
    state.counters["graphics"] = renderer.graphicsDrawnLastFrame();
    DOTween::Clear();
    scene.Clear();
    BoardOutlets::Reset();
    Resources::Reset();
    std::filesystem::remove_all(dir);
}

void BM_MergeAnimationFrame(benchmark::State& state) {
    RunBoardFrames(state, true);
}
BENCHMARK(BM_MergeAnimationFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same board drawn with nothing moving: what the picture itself costs.
void BM_BoardIdleFrame(benchmark::State& state) {
    RunBoardFrames(state, false);
}
BENCHMARK(BM_BoardIdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BareRenderLoop(benchmark::State& state) {
    auto platform = bench::MakeBoardPlatform();
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    Scene scene;
    GameLoop loop(scene);
    UIRenderer renderer(platform->renderer(), platform->text());
    EventSystem events;
    loop.AddSystem(&events);
    loop.AddSystem(&renderer);
    loop.Tick(kFrame);
    for (auto _ : state)
        loop.Tick(kFrame);
    scene.Clear();
}
BENCHMARK(BM_BareRenderLoop)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
