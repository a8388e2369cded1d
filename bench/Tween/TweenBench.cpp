// One tween-manager update per iteration at 1/60 s with 1,000 running tweens over 500
// objects: a position and a colour tween each, looping yoyo forever so they keep running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Tween/DOTween.h"

namespace {

using namespace engine;

struct Sprite : Object {
    Vector3 position;
    Color color;
};

void BM_TweenManagerUpdate(benchmark::State& state) {
    const int objectCount = static_cast<int>(state.range(0));
    // The tween manager is shared, so tweens left by an earlier run would be updated and counted
    // too.
    DOTween::Clear();
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < objectCount; ++i) {
        auto sprite = std::make_unique<Sprite>();
        // The lambdas keep this raw pointer. It stays valid when the vector grows, because only
        // the unique_ptr moves and not the sprite.
        Sprite* s = sprite.get();
        // Durations run from 0.5 s to 0.99 s and repeat after 50 objects (i = 49 gives 0.99, i =
        // 50 gives 0.5 again), so the tweens do not all turn round in the same frame.
        const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
        DOTween::To([s] { return s->position; }, [s](Vector3 p) { s->position = p; },
                    Vector3(10, 5, 0), duration)
            ->SetTarget(s)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        DOTween::To([s] { return s->color; }, [s](Color c) { s->color = c; }, Color(1, 0, 0, 0.5f),
                    duration * 1.5f)
            ->SetTarget(s)
            .SetLoops(-1, LoopType::Yoyo);
        sprites.push_back(std::move(sprite));
    }
    auto& manager = DOTween::Manager();
    constexpr float kFrame = 1.0f / 60.0f;
    manager.Update(kFrame, kFrame);  // startup: start values are read once
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(sprites.front()->position);
    }
    state.counters["tweens"] = DOTween::TotalPlayingTweens();
    // Items are tween updates: 100 iterations over 1,000 tweens count as 100,000.
    state.SetItemsProcessed(state.iterations() * DOTween::TotalPlayingTweens());
    // Must run before sprites leaves scope, since the tweens still hold pointers to its objects.
    DOTween::Clear();
}
BENCHMARK(BM_TweenManagerUpdate)->Arg(500)->Unit(benchmark::kMicrosecond);

// Sequences: 500 yoyo sequences of two tweens and a callback each.
void BM_SequenceUpdate(benchmark::State& state) {
    DOTween::Clear();
    std::vector<std::unique_ptr<Sprite>> sprites;
    int callbacks = 0;
    for (int i = 0; i < 500; ++i) {
        auto sprite = std::make_unique<Sprite>();
        Sprite* s = sprite.get();
        auto sequence = DOTween::Sequence();
        // Join runs the colour tween alongside the position tween, so one pass lasts the longer
        // 0.6 s and the callback at 0.3 s falls halfway through it.
        sequence
            ->Append(DOTween::To([s] { return s->position; }, [s](Vector3 p) { s->position = p; },
                                 Vector3(3, 0, 0), 0.4f))
            .Join(DOTween::To([s] { return s->color; }, [s](Color c) { s->color = c; },
                              Color(0, 1, 0, 1), 0.6f))
            .InsertCallback(0.3f, [&callbacks] { ++callbacks; })
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(s);
        sprites.push_back(std::move(sprite));
    }
    auto& manager = DOTween::Manager();
    constexpr float kFrame = 1.0f / 60.0f;
    manager.Update(kFrame, kFrame);
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(callbacks);
    }
    // Drops the sequences while the sprites and the callbacks counter their lambdas refer to still
    // exist.
    DOTween::Clear();
}
BENCHMARK(BM_SequenceUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
