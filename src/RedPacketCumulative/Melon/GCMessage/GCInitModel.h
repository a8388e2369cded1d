// The template tables: the country table (answer to operateType 4) or the full set.
// Each table is applied only when the reply carries it (HasField).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "RedPacketCumulative/Melon/GCMessage/CashModel.h"
#include "RedPacketCumulative/Melon/GCMessage/ConstantTemplate.h"
#include "RedPacketCumulative/Melon/GCMessage/CountryModel.h"
#include "RedPacketCumulative/Melon/GCMessage/ScratchInfoTemplate.h"
#include "RedPacketCumulative/Melon/GCMessage/SlotModel.h"
#include "RedPacketCumulative/Melon/GCMessage/SpeedTemplate.h"
#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCInitModel : public GCBase {
  public:
    // echo of the request's operateType; 4 answers the country request
    int operateType = 0;
    int userId = 0;
    std::vector<CashModel> dCashTemplate;
    std::vector<SlotModel> dSlotTemplate;
    std::vector<CountryModel> countryPage;
    // the player's country (CountryWithCurrencyEnums)
    int countryIdByIp = 0;
    std::vector<SpeedTemplate> onlineSpeedTemplate;
    std::vector<SpeedTemplate> offlineSpeedTemplate;
    ConstantTemplate dScratchConstantTemplate;
    // group g is entry g-1
    std::vector<ScratchInfoTemplate> scratchInfoTemplate;
};

void to_json(nlohmann::ordered_json& json, const GCInitModel& record);
void from_json(const nlohmann::ordered_json& json, GCInitModel& record);

}  // namespace RedPacketCumulative
