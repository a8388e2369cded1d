/*
 * Defines the /d/scratch_card request. The constructor's `type` argument ends up in
 * scratchGroupId, next to CGBase's userID and time.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGScratchCard.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGScratchCard, userID, time, scratchGroupId)

CGScratchCard::CGScratchCard(int type) : CGBase("/d/scratch_card") {
    scratchGroupId = type;
}

std::string CGScratchCard::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
