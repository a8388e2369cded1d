/*
 * Decides whether one player may take another paid action now, and books it in the PlayerPacing
 * passed in; the pacer itself holds nothing but its limits. Merges and envelopes first pass a rate
 * test on a stored ready time and then the daily count, while other paths go straight to the daily
 * count. The two rate-limited checks work on a copy of the pacing and assign it back last, so a
 * refusal halfway leaves the caller's record as it was.
 */
#include "DevServer/RewardPacer.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// One step of a generic cell rate: due when the theoretical arrival time is at most
// `toleranceMs` ahead of now; accepting moves it one interval on.
bool Due(int64_t readyAtMs, int64_t nowMs, int64_t toleranceMs) {
    // With a 2000 ms interval and a burst of 3 the tolerance is 4000 ms: at 10000, from an old
    // ready time, three uses pass and move it to 12000, 14000 and 16000; a fourth is 6000 ahead
    // and must wait until 12000.
    return std::max(readyAtMs, nowMs) - nowMs <= toleranceMs;
}

int64_t Advance(int64_t readyAtMs, int64_t nowMs, int64_t intervalMs) {
    // Starting from now when the ready time has passed keeps idle time from piling up beyond the
    // burst.
    return std::max(readyAtMs, nowMs) + intervalMs;
}

const char* DailyTip(PaidPath path) {
    switch (path) {
        case PaidPath::ProcessStep:
            return "No more merges count today";
        case PaidPath::MelonPass:
            return "No more melon today";
        case PaidPath::SlotSpin:
            return "No more spins today";
        case PaidPath::Envelope:
            return "No more envelopes today";
        case PaidPath::ScratchClaim:
            return "No more scratch cards today";
        case PaidPath::OnlineReward:
            return "No more online rewards today";
        case PaidPath::OfflineReward:
            return "No more offline rewards today";
        case PaidPath::CashOut:
            return "No more cash-outs today";
    }
    return "No more today";
}

}  // namespace

void RewardPacer::StartDay(PlayerPacing& pacing, int64_t nowMs) {
    int64_t day = nowMs / kDayMs;
    if (pacing.day == day)
        return;
    pacing.day = day;
    pacing.today.fill(0);
}

int RewardPacer::DailyCap(PaidPath path) const {
    switch (path) {
        case PaidPath::ProcessStep:
            return limits_.processStepsPerDay;
        case PaidPath::MelonPass:
            return limits_.melonPassesPerDay;
        case PaidPath::SlotSpin:
            return limits_.slotSpinsPerDay;
        case PaidPath::Envelope:
            return limits_.envelopesPerDay;
        case PaidPath::ScratchClaim:
            return limits_.scratchClaimsPerDay;
        case PaidPath::OnlineReward:
            return limits_.onlineRewardsPerDay;
        case PaidPath::OfflineReward:
            return limits_.offlineRewardsPerDay;
        case PaidPath::CashOut:
            return limits_.cashOutsPerDay;
    }
    return 0;
}

const char* RewardPacer::TakeDaily(PlayerPacing& pacing, PaidPath path, int64_t nowMs) const {
    StartDay(pacing, nowMs);
    int cap = DailyCap(path);
    // A cap of zero or less means no limit, though the use is still counted.
    if (cap > 0 && pacing.Today(path) >= cap)
        return DailyTip(path);
    pacing.Today(path) += 1;
    return nullptr;
}

const char* RewardPacer::TakeStep(PlayerPacing& pacing, int64_t nowMs, bool melonPass) const {
    const int64_t interval = limits_.mergeIntervalMs;
    if (interval > 0 &&
        !Due(pacing.stepReadyMs, nowMs, interval * std::max(0, limits_.mergeBurst - 1))) {
        return "Merges are coming faster than the game plays them";
    }
    // The pass itself is one of the counted merges.
    const int need = limits_.melonPassMerges;
    // The credit stops at the number needed; with 20 needed, a pass at credit 18 gives 19 and is
    // refused, at 19 it goes through.
    const int credit = need > 0 ? std::min(pacing.melonCredit + 1, need) : 0;
    if (melonPass && need > 0 && credit < need)
        return "Not enough merges for melon yet";
    // The copy matters for a melon pass: the melon cap may refuse after the step was already
    // counted.
    PlayerPacing next = pacing;
    if (const char* tip = TakeDaily(next, PaidPath::ProcessStep, nowMs))
        return tip;
    if (melonPass) {
        if (const char* tip = TakeDaily(next, PaidPath::MelonPass, nowMs))
            return tip;
    }
    next.melonCredit = melonPass ? 0 : credit;
    if (interval > 0)
        next.stepReadyMs = Advance(pacing.stepReadyMs, nowMs, interval);
    pacing = next;
    return nullptr;
}

const char* RewardPacer::TakeEnvelope(PlayerPacing& pacing, int64_t nowMs) const {
    const int64_t interval = limits_.envelopeIntervalMs;
    if (interval > 0 &&
        !Due(pacing.envelopeReadyMs, nowMs, interval * std::max(0, limits_.envelopeBurst - 1))) {
        return "The next envelope is not ready yet";
    }
    PlayerPacing next = pacing;
    if (const char* tip = TakeDaily(next, PaidPath::Envelope, nowMs))
        return tip;
    if (interval > 0)
        next.envelopeReadyMs = Advance(pacing.envelopeReadyMs, nowMs, interval);
    pacing = next;
    return nullptr;
}

}  // namespace devserver
