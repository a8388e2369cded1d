// A reward speed step: `rewardSpeed` per minute applies from `threshold` partner coins on.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace RedPacketCumulative {

struct SpeedTemplate {
    int id = 0;
    int threshold = 0;
    int bonusType = 0;
    int rewardSpeed = 0;

    bool operator==(const SpeedTemplate&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SpeedTemplate& record);
void from_json(const nlohmann::ordered_json& json, SpeedTemplate& record);

}  // namespace RedPacketCumulative
