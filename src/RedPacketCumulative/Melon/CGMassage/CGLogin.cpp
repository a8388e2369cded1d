/*
 * Defines the /d/login request. The constructor takes a snapshot from the cached DeviceInfo, the
 * platform calls, the ledger, the build config and PlayerPrefs, and ToJson turns that snapshot
 * into text. Values that change later reach the server only through a new object.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGLogin.h"

#include "Engine/Json/Json.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInstallReferrer.h"
#include "RedPacketCumulative/Melon/DeviceInfo.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGLogin, userID, time, device, deviceidfa, appversion, deviceudid,
                             gamePackage, realGamePackage, language, oldUserId, channelId, IMEI,
                             OAID, Android_id, InstallReferrer)

CGLogin::CGLogin() : CGBase("/d/login") {
    using KozuGames::android::GamePlugin;
    using KozuGames::android::SystemInfo;
    // The first use gathers the device values; later logins reuse them until DeviceInfo::Reset(),
    // so the country sent can be older than this object.
    const DeviceInfo& deviceInfo = DeviceInfo::Instance();
    device = "android";
    deviceidfa = deviceInfo.DeviceIdfa;
    appversion = SystemInfo::applicationVersion();
    deviceudid = KozuGames::Utils::GameUtils::GetUDID();
    gamePackage = RedEnvelopeManager::Instance()->GetFakerPackName();
    realGamePackage = SystemInfo::applicationIdentifier();
    language = deviceInfo.language;
    oldUserId = 0;
    // Without a config instance channelId stays empty and the login is still built.
    if (BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance())
        channelId = appConfig->GetChannelID();
    IMEI = GamePlugin::GetIMEI();
    OAID = GamePlugin::GetOAID();
    Android_id = GamePlugin::GetAndroidID();
    // Same key as CGInstallReferrer, so both requests read the same stored text.
    InstallReferrer = engine::PlayerPrefs::GetString(CGInstallReferrer::INSTALL_REFERRER_KEY);
}

std::string CGLogin::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
