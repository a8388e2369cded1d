// The answer to a counted merge: slot progress and, for a melon-earning merge, the melon
// balance.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCGameProcess : public GCBase {
  public:
    int slotConditionProgress = 0;
    int currentGold = 0;
    bool result = false;
};

void to_json(nlohmann::ordered_json& json, const GCGameProcess& record);
void from_json(const nlohmann::ordered_json& json, GCGameProcess& record);

}  // namespace RedPacketCumulative
