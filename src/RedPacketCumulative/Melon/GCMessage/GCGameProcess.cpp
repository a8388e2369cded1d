/*
 * Defines the JSON conversion of the merge reply, covering its own three fields.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCGameProcess, slotConditionProgress, currentGold, result)

}  // namespace RedPacketCumulative
