// The pace of the reward model and the daily caps, applied to one player's PlayerPacing.
// No player progresses faster than the puzzle allows: game-process steps are bounded by the
// time that passed since the previous accepted one (with a small burst), a melon pass needs
// the merges the game counts between two, envelopes come no faster than the game offers
// them, and every paid path has a cap per UTC day. Each Take... either counts the use and
// returns null, or changes nothing and returns the sentence the player is shown.
#pragma once

#include <cstdint>

#include "DevServer/PlayerPacing.h"
#include "DevServer/ServerLimits.h"

namespace devserver {

class RewardPacer {
  public:
    explicit RewardPacer(const ServerLimits& limits) : limits_(limits) {}

    const char* TakeStep(PlayerPacing& pacing, int64_t nowMs, bool melonPass) const;
    const char* TakeEnvelope(PlayerPacing& pacing, int64_t nowMs) const;
    // A path with a daily cap only (slot spins, scratch claims, online and offline rewards,
    // cash-outs).
    const char* TakeDaily(PlayerPacing& pacing, PaidPath path, int64_t nowMs) const;

  private:
    int DailyCap(PaidPath path) const;
    static void StartDay(PlayerPacing& pacing, int64_t nowMs);

    ServerLimits limits_;
};

}  // namespace devserver
