// A taken cash envelope: the new cash balance as display text and the envelope's amount.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCCheckRedPacket : public GCBase {
  public:
    std::string currentMoneyStr;
    std::string redMoney;

    // currentMoneyStr as a number; throws std::invalid_argument when it is not one.
    float currentMoney() const;
};

void to_json(nlohmann::ordered_json& json, const GCCheckRedPacket& record);
void from_json(const nlohmann::ordered_json& json, GCCheckRedPacket& record);

}  // namespace RedPacketCumulative
