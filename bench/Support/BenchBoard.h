// The puzzle board as the frame benchmarks play it: a headless 1080 x 1920 platform, a
// fresh board on its own canvas with the board's outgoing calls answered by nobody, and
// merges started one after another.
#pragma once

#include <memory>

#include "Engine/Platform/Platform.h"
#include "Number/Game/GameMainContent.h"

namespace bench {

// Headless, no audio, 1080 x 1920; the engine's screen takes its size.
std::unique_ptr<engine::Platform> MakeBoardPlatform();
// The board's outgoing calls (windows, gold, guide, game over) answered silently.
void SilenceBoardOutlets();
// A fresh board under a "Canvas" of its own, shown.
Number::GameMainContent* BuildBenchBoard();
// Taps a mergeable tile; a board without one starts afresh.
void StartMerge(Number::GameMainContent& game);

}  // namespace bench
