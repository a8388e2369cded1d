// Asks for the template tables. The country request (operateType 4, language 0, no package)
// goes out once per run before the login; the full set (operateType 0) carries the
// language and package name of the login reply.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGInitModel : public CGBase {
  public:
    CGInitModel(int type, int languageCode);
    CGInitModel(int languageCode, std::string package);

    std::string ToJson() const override;

    int operateType = 0;
    int language = 0;
    std::string gamePackage;
};

void to_json(nlohmann::ordered_json& json, const CGInitModel& record);
void from_json(const nlohmann::ordered_json& json, CGInitModel& record);

}  // namespace RedPacketCumulative
