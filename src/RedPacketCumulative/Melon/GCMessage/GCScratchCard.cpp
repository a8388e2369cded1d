/*
 * Defines the JSON conversion of GCScratchCard over the fields listed in the macro call.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCScratchCard.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCScratchCard, scratchGroupId, bonusType, goodIconIdList, bonusNum,
                             cardType)

}  // namespace RedPacketCumulative
