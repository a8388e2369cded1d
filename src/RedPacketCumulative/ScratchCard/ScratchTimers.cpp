/*
 * Answers questions about groups from one of two sources, chosen afresh on each call: the timer
 * manager if attached, else the ledger's lists. Attach copies the ledger's lists into the timers,
 * then installs the hooks that pass later lists on. The freeCardCount hook doubles as the attached
 * mark, so no separate flag is kept.
 */
#include "RedPacketCumulative/ScratchCard/ScratchTimers.h"

#include <vector>

#include "Engine/Resources/Resources.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/TimeCountManager.h"

namespace RedPacketCumulative {

namespace {

// Group ids start at 1: with three entries, id 3 reads list[2], while ids 0 and 4 give 0.
int Entry(const std::vector<int>& list, int groupId) {
    if (groupId < 1 || static_cast<size_t>(groupId) > list.size())
        return 0;
    return list[static_cast<size_t>(groupId - 1)];
}

utils::TimeCountManager* Timers() {
    return ScratchTimers::Attached() ? utils::TimeCountManager::Instance() : nullptr;
}

}  // namespace

bool ScratchTimers::Attached() {
    return static_cast<bool>(RedEnvelopeManager::screen.freeCardCount);
}

void ScratchTimers::Attach() {
    // A repeated call ends here, so countdowns already running are not overwritten with the
    // ledger's lists.
    if (Attached() || !engine::Resources::HasTemplate("TimeCountManager"))
        return;
    auto* timers = utils::TimeCountManager::Instance();
    if (!timers)
        return;
    auto* ledger = RedEnvelopeManager::Instance();
    timers->refreshScAdCount(ledger->scratchAdRestores);
    timers->refreshScTime(ledger->scratchRestoreTimes);
    timers->refreshScCount(ledger->scratchFreeCounts);
    auto& screen = RedEnvelopeManager::screen;
    // The hooks look up the manager on each call instead of capturing the pointer found above.
    screen.refreshScCount = [](const std::vector<int>& l) {
        utils::TimeCountManager::Instance()->refreshScCount(l);
    };
    screen.refreshScTime = [](const std::vector<int>& l) {
        utils::TimeCountManager::Instance()->refreshScTime(l);
    };
    screen.refreshScAdCount = [](const std::vector<int>& l) {
        utils::TimeCountManager::Instance()->refreshScAdCount(l);
    };
    // Set last: from here on Attached is true and the queries below switch to the timers.
    screen.freeCardCount = [](int groupId) {
        return Entry(utils::TimeCountManager::Instance()->scCount, groupId);
    };
}

int ScratchTimers::GroupCount() {
    if (auto* timers = Timers())
        return static_cast<int>(timers->scCount.size());
    return static_cast<int>(RedEnvelopeManager::Instance()->scratchFreeCounts.size());
}

int ScratchTimers::FreeCards(int groupId) {
    if (auto* timers = Timers())
        return Entry(timers->scCount, groupId);
    return Entry(RedEnvelopeManager::Instance()->scratchFreeCounts, groupId);
}

float ScratchTimers::RestoreSeconds(int groupId) {
    if (auto* timers = Timers())
        return static_cast<float>(Entry(timers->scTime, groupId));
    return static_cast<float>(Entry(RedEnvelopeManager::Instance()->scratchRestoreTimes, groupId));
}

}  // namespace RedPacketCumulative
