// One scratch-card group: cards added per restore, the video restore limit, the prize
// advertised on its door and card, and its icon variant.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace RedPacketCumulative {

struct ScratchInfoTemplate {
    int id = 0;
    int initCount = 0;
    int countDownTime = 0;
    int restoreAdCountLimit = 0;
    int displayRewardType = 0;
    int displayRewardNum = 0;
    int goodIconId = 0;

    bool operator==(const ScratchInfoTemplate&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ScratchInfoTemplate& record);
void from_json(const nlohmann::ordered_json& json, ScratchInfoTemplate& record);

}  // namespace RedPacketCumulative
