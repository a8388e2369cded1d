/*
 * Defines the /d/watch_ad request, which adds the ad type and scratch group, both stored as given,
 * to CGBase's fields.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGWatchAd.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGWatchAd, userID, time, adType, scratchGroupId)

CGWatchAd::CGWatchAd(int type, int groupId) : CGBase("/d/watch_ad") {
    adType = type;
    scratchGroupId = groupId;
}

std::string CGWatchAd::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
