/*
 * Defines the JSON conversion of ScratchInfoTemplate; the field list follows the wire order of the
 * struct.
 */
#include "RedPacketCumulative/Melon/GCMessage/ScratchInfoTemplate.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, ScratchInfoTemplate, id, initCount, countDownTime,
                             restoreAdCountLimit, displayRewardType, displayRewardNum, goodIconId)

}  // namespace RedPacketCumulative
