// Reports a counted merge: operateType 1 for the merge that earns melon, 2 for any
// other.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGGameProcess : public CGBase {
  public:
    explicit CGGameProcess(int type);

    std::string ToJson() const override;

    int operateType = 0;
};

void to_json(nlohmann::ordered_json& json, const CGGameProcess& record);
void from_json(const nlohmann::ordered_json& json, CGGameProcess& record);

}  // namespace RedPacketCumulative
