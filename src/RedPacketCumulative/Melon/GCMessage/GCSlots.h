// A slot spin's prize (1 cash, 2 melon, 3 cash) and the balances and progress after it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCSlots : public GCBase {
  public:
    int resultIconId = 0;
    std::string bonusNum;
    float currentMoney = 0;
    std::string currentMoneyStr;
    int currentGold = 0;
    int totalSlotCount = 0;
    int slotConditionProgress = 0;
    bool result = false;
};

void to_json(nlohmann::ordered_json& json, const GCSlots& record);
void from_json(const nlohmann::ordered_json& json, GCSlots& record);

}  // namespace RedPacketCumulative
