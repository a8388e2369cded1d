// The offline-time constants shown in the video offer for more offline time.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace RedPacketCumulative {

struct ConstantTemplate {
    int offlineRewardTime = 0;
    int maxOfflineRewardTime = 0;
    int addOfflineTimePerAd = 0;
    int addOfflineTimeAdLimit = 0;

    bool operator==(const ConstantTemplate&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ConstantTemplate& record);
void from_json(const nlohmann::ordered_json& json, ConstantTemplate& record);

}  // namespace RedPacketCumulative
