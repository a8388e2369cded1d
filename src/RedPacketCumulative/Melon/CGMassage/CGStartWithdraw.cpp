/*
 * Defines the request for the path /d/cash, whose JSON holds just the userID and time from CGBase.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGStartWithdraw.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGStartWithdraw, userID, time)

CGStartWithdraw::CGStartWithdraw() : CGBase("/d/cash") {}

std::string CGStartWithdraw::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
