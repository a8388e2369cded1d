/*
 * Defines the JSON conversion of the receive reply. The balance comes here just as a number,
 * without the text form that GCLogin has.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCReceive, bonusNum, currentMoney, receiveType, scratchGroupId,
                             curThirdCoins, totalThirdCoins, scratchesSurplusArray,
                             scratchesDownTimeArray, surplusOfflineUseTime, offlineDurationTime,
                             bonusType)

}  // namespace RedPacketCumulative
