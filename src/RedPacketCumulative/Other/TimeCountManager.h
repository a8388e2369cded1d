// The scratch-card timers: free cards, restore countdowns and video restores per group
// (entry g-1 for group g), as the last server reply gave them; the countdowns run down
// here between replies, one second at most per frame. Also the time formatter the
// reward windows share. One instance, made from the object template "TimeCountManager"
// (CashLayerTemplates::Register) and kept across scene changes.
#pragma once

#include <string>
#include <vector>

#include "RedPacketCumulative/Other/ResourceGlobalObject.h"

namespace RedPacketCumulative::utils {

class TimeCountManager : public ResourceGlobalObject<TimeCountManager> {
  public:
    static TimeCountManager* Instance() { return GetInstance(); }

    std::vector<int> scCount;    // free cards per group
    std::vector<int> scTime;     // seconds until each group's cards are restored
    std::vector<int> scAdCount;  // video restores left per group
    float timer = 0;

    // Replace the list and broadcast refreshScratchWindow.
    void refreshScCount(std::vector<int> list);
    void refreshScTime(std::vector<int> list);
    // Replaces the list, without a broadcast.
    void refreshScAdCount(std::vector<int> list) { scAdCount = std::move(list); }

    // Starting at group `id` and wrapping past the last, the first group with free cards
    // (video restores); -1 when there is none.
    int checkCardFreeCount(int id) const { return FirstPositive(scCount, id); }
    int checkCardAdCount(int id) const { return FirstPositive(scAdCount, id); }

    // "hh:mm:ss", or "时:hh分:mm秒:ss" with `needTips`; the seconds are rounded on their
    // own (59.6 s reads 00:00:60).
    static std::string formatTimeSpan(float gameTime, bool needTips);

    // One frame of `deltaSeconds`: once a second every running countdown drops by 1.
    void Tick(float deltaSeconds);
    void Update() override;

  private:
    static int FirstPositive(const std::vector<int>& counts, int id);
};

}  // namespace RedPacketCumulative::utils
