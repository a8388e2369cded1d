// Receives a reward: `receiveType` is a ReceiveType (4 a scratched card, 6 the offline
// reward).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGReceive : public CGBase {
  public:
    CGReceive(int type, int groupId, int rewardTime, int card);

    std::string ToJson() const override;

    int receiveType = 0;
    int scratchGroupId = 0;
    int onlineRewardTime = 0;
    int cardType = 0;
};

void to_json(nlohmann::ordered_json& json, const CGReceive& record);
void from_json(const nlohmann::ordered_json& json, CGReceive& record);

}  // namespace RedPacketCumulative
