// How fast and how often one player has used the paid paths: the state behind the pace of
// play and the daily caps (RewardPacer). Stored beside the player, in its own table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace devserver {

enum class PaidPath : int {
    ProcessStep = 0,
    MelonPass,
    SlotSpin,
    Envelope,
    ScratchClaim,
    OnlineReward,
    OfflineReward,
    CashOut,
};
inline constexpr int kPaidPathCount = 8;

struct PlayerPacing {
    int64_t day = -1;                         // UTC day of `today`
    std::array<int, kPaidPathCount> today{};  // accepted uses per path on that day
    // When the next game-process step and envelope are due at the steady pace; a burst may
    // run ahead of these by the limit's tolerance.
    int64_t stepReadyMs = 0;
    int64_t envelopeReadyMs = 0;
    int melonCredit = 0;  // accepted steps since the last melon pass (at most one pass' worth)

    int& Today(PaidPath path) { return today[static_cast<std::size_t>(path)]; }
    bool operator==(const PlayerPacing&) const = default;
};

}  // namespace devserver
