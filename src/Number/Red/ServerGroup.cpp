/*
 * Supplies the JSON conversion of ServerGroup, whose single field is urls.
 */
#include "Number/Red/ServerGroup.h"

#include "Engine/Json/JsonRecord.h"

namespace Number {

NUMBER_JSON_RECORD_FUNCTIONS(, ServerGroup, urls)

}  // namespace Number
