// The answer to a rewarded video for extra uses; the scratch lists are applied only when
// present (HasField).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCWatchAd : public GCBase {
  public:
    std::vector<int> scratchesSurplusArray;
    std::vector<int> scratchesDownTimeArray;
    std::vector<int> scratchesRestoreAdSurplusArray;
    int scratchGroupId = 0;
    int adType = 0;
    // seconds
    int surplusOfflineUseTime = 0;
    int addOfflineTimeAdSurplusNum = 0;
};

void to_json(nlohmann::ordered_json& json, const GCWatchAd& record);
void from_json(const nlohmann::ordered_json& json, GCWatchAd& record);

}  // namespace RedPacketCumulative
