// Restore timers and offline time when the app comes back to the foreground.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCWakeUp : public GCBase {
  public:
    std::vector<int> scratchesDownTimeArray;
    // milliseconds
    int offlineDurationTime = 0;
    // seconds
    int surplusOfflineUseTime = 0;
};

void to_json(nlohmann::ordered_json& json, const GCWakeUp& record);
void from_json(const nlohmann::ordered_json& json, GCWakeUp& record);

}  // namespace RedPacketCumulative
