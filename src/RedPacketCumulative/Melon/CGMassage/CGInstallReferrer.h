// Sends the stored install referrer to the server. It has no reply class, so a reply that
// comes ends in the pump's error log.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGInstallReferrer : public CGBase {
  public:
    // Stored setting with the install referrer text (written by the referrer client).
    static constexpr const char* INSTALL_REFERRER_KEY = "INSTALL_REFERRER_KEY";

    CGInstallReferrer();

    std::string ToJson() const override;

    std::string InstallReferrer;
};

void to_json(nlohmann::ordered_json& json, const CGInstallReferrer& record);
void from_json(const nlohmann::ordered_json& json, CGInstallReferrer& record);

}  // namespace RedPacketCumulative
