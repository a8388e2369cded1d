/*
 * Defines the JSON conversion of the template reply. Its nested tables rely on the conversions
 * that each record type declares itself.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCInitModel, operateType, userId, dCashTemplate, dSlotTemplate,
                             countryPage, countryIdByIp, onlineSpeedTemplate, offlineSpeedTemplate,
                             dScratchConstantTemplate, scratchInfoTemplate)

}  // namespace RedPacketCumulative
