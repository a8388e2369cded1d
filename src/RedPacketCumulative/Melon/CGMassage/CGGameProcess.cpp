/*
 * Defines the /d/game/process request, which adds the caller's operateType, stored as given, to
 * the userID and time of CGBase.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGGameProcess.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGGameProcess, userID, time, operateType)

CGGameProcess::CGGameProcess(int type) : CGBase("/d/game/process") {
    operateType = type;
}

std::string CGGameProcess::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
