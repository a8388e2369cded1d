/*
 * Defines the JSON conversion of GCStartWithdraw: two balances and the outcome.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCStartWithdraw.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCStartWithdraw, money, melon, succeed)

}  // namespace RedPacketCumulative
