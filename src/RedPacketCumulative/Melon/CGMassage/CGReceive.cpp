/*
 * Defines the /d/receive request. The constructor stores its arguments in the order type, group,
 * time, card; as all four are int, swapped arguments still compile.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGReceive.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGReceive, userID, time, receiveType, scratchGroupId,
                             onlineRewardTime, cardType)

CGReceive::CGReceive(int type, int groupId, int rewardTime, int card) : CGBase("/d/receive") {
    receiveType = type;
    scratchGroupId = groupId;
    onlineRewardTime = rewardTime;
    cardType = card;
}

std::string CGReceive::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
