/*
 * Defines the JSON conversion of the offline-time constants, listing the four fields in wire
 * order.
 */
#include "RedPacketCumulative/Melon/GCMessage/ConstantTemplate.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, ConstantTemplate, offlineRewardTime, maxOfflineRewardTime,
                             addOfflineTimePerAd, addOfflineTimeAdLimit)

}  // namespace RedPacketCumulative
