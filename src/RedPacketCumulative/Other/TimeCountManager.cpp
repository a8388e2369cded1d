/*
 * Holds the per-group lists, counts scTime down from the frame loop and searches the other two
 * lists for a usable group. A new scCount or scTime is stored before refreshScratchWindow goes
 * out, so handlers already read the new values; the countdown itself broadcasts nothing.
 */
#include "RedPacketCumulative/Other/TimeCountManager.h"

#include <cmath>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Time.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative::utils {

void TimeCountManager::refreshScCount(std::vector<int> list) {
    scCount = std::move(list);
    RedEnvelopeManager::refreshScratchWindow.BroadCastEvent();
}

void TimeCountManager::refreshScTime(std::vector<int> list) {
    scTime = std::move(list);
    RedEnvelopeManager::refreshScratchWindow.BroadCastEvent();
}

int TimeCountManager::FirstPositive(const std::vector<int>& counts, int id) {
    const int groups = static_cast<int>(counts.size());
    if (groups == 0)
        return -1;
    // Group ids are 1-based; an id outside the table starts the scan at group 1.
    const int start = id >= 1 && id <= groups ? id - 1 : 0;
    // For counts {0, 3, 0, 2} and id 3 the scan starts at index 2, finds 0 there, then 2 at index
    // 3, and returns group 4.
    for (int i = 0; i < groups; ++i) {
        const int index = (start + i) % groups;
        if (counts[index] > 0)
            return index + 1;
    }
    return -1;
}

void TimeCountManager::Tick(float deltaSeconds) {
    timer += deltaSeconds;
    if (timer < 1)
        return;
    timer = 0;
    for (int& seconds : scTime) {
        // Stops at 0, so a finished countdown never turns negative here.
        if (seconds > 0)
            --seconds;
    }
}

void TimeCountManager::Update() {
    Tick(engine::Time::deltaTime());
}

// 3725 s gives 01:02:05. Hours do not wrap at a day: 90000 s reads 25:00:00.
std::string TimeCountManager::formatTimeSpan(float gameTime, bool needTips) {
    const int hours = static_cast<int>(gameTime / 3600);
    const int minutes = static_cast<int>(std::fmod(gameTime, 3600.0f) / 60);
    const float seconds = std::fmod(gameTime, 60.0f);
    auto twoDigits = [](int value) { return (value <= 9 ? "0" : "") + std::to_string(value); };
    const std::string s = engine::CSharpFormat::ToString(seconds, "00");
    if (needTips)
        return "时:" + twoDigits(hours) + "分:" + twoDigits(minutes) + "秒:" + s;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + s;
}

}  // namespace RedPacketCumulative::utils
