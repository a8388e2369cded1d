/*
 * Defines the JSON conversion of one country record, covering all its fields.
 */
#include "RedPacketCumulative/Melon/GCMessage/CountryModel.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CountryModel, id, countryCode, currencySymbol, appointLanguage)

}  // namespace RedPacketCumulative
