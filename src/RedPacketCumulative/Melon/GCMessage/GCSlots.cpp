/*
 * Defines the JSON conversion of GCSlots, where bonusNum and currentMoneyStr are text but
 * currentMoney is a float.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCSlots.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCSlots, resultIconId, bonusNum, currentMoney, currentMoneyStr,
                             currentGold, totalSlotCount, slotConditionProgress, result)

}  // namespace RedPacketCumulative
