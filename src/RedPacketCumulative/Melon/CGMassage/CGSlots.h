// Spins the slot machine.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

// Carries no stake or other choice: the constructor takes no arguments and the class adds no
// fields to CGBase.
class CGSlots : public CGBase {
  public:
    CGSlots();

    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGSlots& record);
void from_json(const nlohmann::ordered_json& json, CGSlots& record);

}  // namespace RedPacketCumulative
