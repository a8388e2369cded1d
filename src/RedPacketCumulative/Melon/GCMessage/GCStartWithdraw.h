// The answer to a withdrawal request and the balances after it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCStartWithdraw : public GCBase {
  public:
    float money = 0;
    int melon = 0;
    bool succeed = false;
};

void to_json(nlohmann::ordered_json& json, const GCStartWithdraw& record);
void from_json(const nlohmann::ordered_json& json, GCStartWithdraw& record);

}  // namespace RedPacketCumulative
