// Asks for a card of a scratch group (the argument is the group id).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGScratchCard : public CGBase {
  public:
    explicit CGScratchCard(int type);

    std::string ToJson() const override;

    int scratchGroupId = 0;
};

void to_json(nlohmann::ordered_json& json, const CGScratchCard& record);
void from_json(const nlohmann::ordered_json& json, CGScratchCard& record);

}  // namespace RedPacketCumulative
