// One step of the slot machine, indexed by the spins taken: `condition` merges are
// needed before its spin.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace RedPacketCumulative {

struct SlotModel {
    int id = 0;
    int condition = 0;
    int bonusType = 0;
    int bonusNum = 0;
    int bonusRate = 0;
    int result = 0;
    int shortID = 0;

    bool operator==(const SlotModel&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SlotModel& record);
void from_json(const nlohmann::ordered_json& json, SlotModel& record);

}  // namespace RedPacketCumulative
