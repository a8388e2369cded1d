// Tells the server the app is back in the foreground.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGWakeUp : public CGBase {
  public:
    CGWakeUp();

    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGWakeUp& record);
void from_json(const nlohmann::ordered_json& json, CGWakeUp& record);

}  // namespace RedPacketCumulative
