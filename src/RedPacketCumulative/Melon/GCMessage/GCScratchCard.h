// A scratch card: its group, prize kind and amount, the icons of its cells and its prize
// row (CardTYPE).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCScratchCard : public GCBase {
  public:
    int scratchGroupId = 0;
    int bonusType = 0;
    std::vector<int> goodIconIdList;
    float bonusNum = 0;
    int cardType = 0;
};

void to_json(nlohmann::ordered_json& json, const GCScratchCard& record);
void from_json(const nlohmann::ordered_json& json, GCScratchCard& record);

}  // namespace RedPacketCumulative
