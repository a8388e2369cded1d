// Reports a rewarded video watched for extra uses: `adType` is an ADTYPE (1 offline time,
// 2 more scratch cards for the group).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGWatchAd : public CGBase {
  public:
    CGWatchAd(int type, int groupId);

    std::string ToJson() const override;

    int adType = 0;
    int scratchGroupId = 0;
};

void to_json(nlohmann::ordered_json& json, const CGWatchAd& record);
void from_json(const nlohmann::ordered_json& json, CGWatchAd& record);

}  // namespace RedPacketCumulative
