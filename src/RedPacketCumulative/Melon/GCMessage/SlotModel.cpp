/*
 * Defines the JSON conversion of SlotModel, with its fields listed in wire order.
 */
#include "RedPacketCumulative/Melon/GCMessage/SlotModel.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, SlotModel, id, condition, bonusType, bonusNum, bonusRate, result,
                             shortID)

}  // namespace RedPacketCumulative
