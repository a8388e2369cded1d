/*
 * Defines the request for the path /d/slot, which sends just CGBase's userID and time.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGSlots.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGSlots, userID, time)

CGSlots::CGSlots() : CGBase("/d/slot") {}

std::string CGSlots::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
