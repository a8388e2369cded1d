/*
 * Defines the request for the path /d/gamepass, which has no data beyond CGBase's userID and time.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGGamePass.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGGamePass, userID, time)

CGGamePass::CGGamePass() : CGBase("/d/gamepass") {}

std::string CGGamePass::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
