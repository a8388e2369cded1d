/*
 * Defines the JSON conversion of one cash-out option, covering all its fields.
 */
#include "RedPacketCumulative/Melon/GCMessage/CashModel.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CashModel, id, cashType, countryCode, costNum, exchange, shortID)

}  // namespace RedPacketCumulative
