// A request without a path or reply; the game never sends it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGGetSlotsMoney : public CGBase {
  public:
    CGGetSlotsMoney();

    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGGetSlotsMoney& record);
void from_json(const nlohmann::ordered_json& json, CGGetSlotsMoney& record);

}  // namespace RedPacketCumulative
