// A level-pass report the server knows; the game never sends it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGGamePass : public CGBase {
  public:
    CGGamePass();

    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGGamePass& record);
void from_json(const nlohmann::ordered_json& json, CGGamePass& record);

}  // namespace RedPacketCumulative
