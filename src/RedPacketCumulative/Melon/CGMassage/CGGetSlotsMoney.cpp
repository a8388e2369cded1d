/*
 * Defines a request with an empty path, whose JSON holds just the userID and time of CGBase.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGGetSlotsMoney.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGGetSlotsMoney, userID, time)

CGGetSlotsMoney::CGGetSlotsMoney() : CGBase("") {}

std::string CGGetSlotsMoney::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
