// One cash-out option: `cashType` picks the tab (1 cash, 2 gift card paid in melon,
// 3 partner coin), `exchange` is the face value shown and `costNum` the balance needed.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace RedPacketCumulative {

struct CashModel {
    int id = 0;
    int cashType = 0;
    int countryCode = 0;
    int costNum = 0;
    float exchange = 0;
    int shortID = 0;

    bool operator==(const CashModel&) const = default;
};

void to_json(nlohmann::ordered_json& json, const CashModel& record);
void from_json(const nlohmann::ordered_json& json, CashModel& record);

}  // namespace RedPacketCumulative
