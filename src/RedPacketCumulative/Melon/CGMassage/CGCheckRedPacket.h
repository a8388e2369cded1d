// Takes a cash envelope.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGCheckRedPacket : public CGBase {
  public:
    CGCheckRedPacket();

    // Each request class overrides this itself, because the JSON conversion is chosen by the
    // static type of *this.
    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGCheckRedPacket& record);
void from_json(const nlohmann::ordered_json& json, CGCheckRedPacket& record);

}  // namespace RedPacketCumulative
