// One engine frame (lifecycle passes, routines, tweens; no drawing) with 500 objects
// carrying 1,000 running tweens between them.
#include <benchmark/benchmark.h>

#include "Engine/Core/GameLoop.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"

namespace {

using namespace engine;

void BM_EngineFrameWithTweens(benchmark::State& state) {
    Scene scene;
    GameLoop loop(scene);
    const int objects = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < objects; ++i) {
        GameObject* object = GameObject::Create("tile", root);
        auto* image = object->AddComponent<UI::Image>();
        // Endless loops keep both tweens of each object running however many frames are timed, so
        // the load stays at two per object, 1000 for 500 objects.
        DOAnchorPos(object->transform(), {100.0f + i, 50}, 1.0f)->SetLoops(-1, LoopType::Yoyo);
        DOColor(image, Color(1, 0, 0, 0.5f), 0.7f)->SetLoops(-1, LoopType::Yoyo);
    }
    // One frame before timing takes the first-frame work of the new objects out of the
    // measurement.
    loop.Tick(1.0 / 60);
    for (auto _ : state) loop.Tick(1.0 / 60);
    state.counters["tweens"] = DOTween::TotalPlayingTweens();
    scene.Clear();
    // Tweens are held globally, not by this scene, so the endless ones must be cleared here or
    // they could carry over into the next benchmark.
    DOTween::Clear();
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same 500 image objects without tweens; the difference from the benchmark above is roughly
// what the tweens cost.
void BM_EngineFrameIdle(benchmark::State& state) {
    Scene scene;
    GameLoop loop(scene);
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 500; ++i) GameObject::Create("tile", root)->AddComponent<UI::Image>();
    for (auto _ : state) loop.Tick(1.0 / 60);
    scene.Clear();
}
BENCHMARK(BM_EngineFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
