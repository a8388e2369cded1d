/*
 * Defines the /d/google/info request. The constructor reads the referrer from PlayerPrefs, so text
 * stored later is sent only by a new object.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGInstallReferrer.h"

#include "Engine/Json/Json.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGInstallReferrer, userID, time, InstallReferrer)

CGInstallReferrer::CGInstallReferrer() : CGBase("/d/google/info") {
    InstallReferrer = engine::PlayerPrefs::GetString(INSTALL_REFERRER_KEY);
}

std::string CGInstallReferrer::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
