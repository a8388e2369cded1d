/*
 * Defines the JSON conversion of GCWatchAd; which lists were present is recorded apart from it, by
 * the reply parser through SetPresentFields.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCWatchAd.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCWatchAd, scratchesSurplusArray, scratchesDownTimeArray,
                             scratchesRestoreAdSurplusArray, scratchGroupId, adType,
                             surplusOfflineUseTime, addOfflineTimeAdSurplusNum)

}  // namespace RedPacketCumulative
