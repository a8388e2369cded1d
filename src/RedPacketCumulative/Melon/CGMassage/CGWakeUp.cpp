/*
 * Defines the request for the path /d/wake_up, which has no data beyond CGBase's userID and time.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGWakeUp.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGWakeUp, userID, time)

CGWakeUp::CGWakeUp() : CGBase("/d/wake_up") {}

std::string CGWakeUp::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
