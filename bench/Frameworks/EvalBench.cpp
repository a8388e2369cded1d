// One condition of the remote configuration, each time in a fresh sandboxed interpreter
// (goal: at most 50 us per evaluation).
#include <benchmark/benchmark.h>

#include "Frameworks/KozuGames/eval/EvalUtils.h"

namespace {

using KozuGames::eval::EvalUtils;
using KozuGames::eval::EvalValues;

// With times 4 and contribution 0.75 both comparisons hold, so the whole expression is evaluated.
// The two values the rule does not use still have to be handed over in every call.
void BM_EvalValueRule(benchmark::State& state) {
    const EvalValues values = {
        {"times", 4}, {"contribution", 0.75}, {"conditionTimes", 2}, {"timesLimit", 10}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            EvalUtils::EvalExpression2("times >= 3 and contribution > 0.5", values));
    }
}
BENCHMARK(BM_EvalValueRule);

// utmSource equals google-play, so the first test is false and the or goes on to the pattern
// search, the dearer half. It finds fb_ at the start of fb_spring, making the rule true.
void BM_EvalOrganicRule(benchmark::State& state) {
    const EvalValues values = {{"utmSource", "google-play"},
                               {"utmContent", ""},
                               {"utmCampaign", "fb_spring"},
                               {"anId", "1234"},
                               {"utmMedium", "organic"}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvalUtils::EvalExpression2(
            "utmSource ~= 'google-play' or string.find(utmCampaign, '^fb_') ~= nil", values));
    }
}
BENCHMARK(BM_EvalOrganicRule);

}  // namespace

BENCHMARK_MAIN();
