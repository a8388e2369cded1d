/*
 * Defines the JSON conversion of SpeedTemplate, with fields in wire order.
 */
#include "RedPacketCumulative/Melon/GCMessage/SpeedTemplate.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, SpeedTemplate, id, threshold, bonusType, rewardSpeed)

}  // namespace RedPacketCumulative
