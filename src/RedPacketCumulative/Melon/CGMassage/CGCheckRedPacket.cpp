/*
 * Defines the request for the path /d/red, whose JSON holds just the userID and time inherited
 * from CGBase.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGCheckRedPacket.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGCheckRedPacket, userID, time)

CGCheckRedPacket::CGCheckRedPacket() : CGBase("/d/red") {}

std::string CGCheckRedPacket::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
