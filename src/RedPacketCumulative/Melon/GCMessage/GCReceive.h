// What a receive request credited, with the balances, scratch counts and offline time after
// it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCReceive : public GCBase {
  public:
    float bonusNum = 0;
    float currentMoney = 0;
    int receiveType = 0;
    int scratchGroupId = 0;
    float curThirdCoins = 0;
    float totalThirdCoins = 0;
    std::vector<int> scratchesSurplusArray;
    std::vector<int> scratchesDownTimeArray;
    // seconds
    int surplusOfflineUseTime = 0;
    // milliseconds
    int offlineDurationTime = 0;
    int bonusType = 0;
};

void to_json(nlohmann::ordered_json& json, const GCReceive& record);
void from_json(const nlohmann::ordered_json& json, GCReceive& record);

}  // namespace RedPacketCumulative
