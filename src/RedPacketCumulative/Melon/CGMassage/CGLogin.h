// Logs the device in: the device's identity values, the package names, the player's
// country, the channel and the stored install referrer. The constructor gathers them all.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "RedPacketCumulative/Network/CGBase.h"

namespace RedPacketCumulative {

class CGLogin : public CGBase {
  public:
    CGLogin();

    std::string ToJson() const override;

    std::string device;
    std::string deviceidfa;  // Android ID from the system settings
    std::string appversion;
    std::string deviceudid;
    std::string gamePackage;  // the ledger's package name
    std::string realGamePackage;
    int language = 0;  // CountryWithCurrencyEnums
    int64_t oldUserId = 0;
    std::string channelId;
    std::string IMEI;
    std::string OAID;
    std::string Android_id;
    std::string InstallReferrer;
};

void to_json(nlohmann::ordered_json& json, const CGLogin& record);
void from_json(const nlohmann::ordered_json& json, CGLogin& record);

}  // namespace RedPacketCumulative
