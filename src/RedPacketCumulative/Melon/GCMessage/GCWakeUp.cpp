/*
 * Defines the JSON conversion of GCWakeUp, whose two offline times differ in unit.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCWakeUp, scratchesDownTimeArray, offlineDurationTime,
                             surplusOfflineUseTime)

}  // namespace RedPacketCumulative
