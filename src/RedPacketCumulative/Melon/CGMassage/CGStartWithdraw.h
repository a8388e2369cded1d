// Asks for a withdrawal.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

// Carries no amount and no cash-out option, so the request by itself does not say which one the
// player picked.
class CGStartWithdraw : public CGBase {
  public:
    CGStartWithdraw();

    std::string ToJson() const override;
};

void to_json(nlohmann::ordered_json& json, const CGStartWithdraw& record);
void from_json(const nlohmann::ordered_json& json, CGStartWithdraw& record);

}  // namespace RedPacketCumulative
