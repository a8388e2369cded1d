#include "Frameworks/KozuGames/tracking/KozuReYunTracker.h"

#include <cctype>
#include <memory>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/UrlEncoding.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Config/TrackIoConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/sdk/ReYunTracking.h"

namespace KozuGames::tracking {

namespace {

using engine::PlayerPrefs;
using UserInfo = std::vector<std::pair<std::string, std::string>>;

// Filled once per run; the app's stop empties it (ResetAllUserInfo).
std::unique_ptr<UserInfo> allUserInfo;

void ResetUserInfo() {
    allUserInfo.reset();
}

std::string TrackingIOKey() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    return appConfig ? appConfig->trackingIOKey : std::string();
}

UserInfo CollectUserInfo() {
    namespace android = KozuGames::android;
    BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    return {
        {"device", "android"},
        {"OaidOrIdfv", android::GamePlugin::GetOAID()},
        {"AndroidIdOrIdfa", android::GamePlugin::GetAndroidID()},
        {"operatingSystem", android::SystemInfo::operatingSystem()},
        {"version", android::SystemInfo::applicationVersion()},
        // A desktop is on a local network; it has no carrier data connection.
        {"internet", "ReachableViaLocalAreaNetwork"},
        {"currentTimeMillis", std::to_string(Utils::GameUtils::CurrentTimeMillis())},
        {"gamePackage", android::SystemInfo::applicationIdentifier()},
        {"deviceUDID", android::SystemInfo::deviceUniqueIdentifier()},
        {"channel", appConfig ? appConfig->GetChannelID() : std::string()},
        {"IMEI", android::GamePlugin::GetIMEI()},
        {"appkey", TrackingIOKey()},
        {"userAgent", android::GamePlugin::GetUserAgent()},
        {"geo", android::GamePlugin::GetLongitudeAndLatitude()},
        {"deviceModel", android::SystemInfo::deviceModel()},
    };
}

// Keys of values that are settings: the log shows them as "<setting>".
bool IsSettingKey(std::string_view key) {
    return key == "appkey" || key == "trackingIOKey";
}

}  // namespace

const char* KozuReYunTracker::EventIdName(EventId id) {
    switch (id) {
        case EventId::init:
            return "init";
        case EventId::login:
            return "login";
        case EventId::reginster:
            return "reginster";
        case EventId::setEvent:
            return "setEvent";
        case EventId::setryzf:
            return "setryzf";
        case EventId::setTrackAdShow:
            return "setTrackAdShow";
        case EventId::setTrackAdClick:
            return "setTrackAdClick";
    }
    return "unknown";
}

const std::vector<std::pair<std::string, std::string>>& KozuReYunTracker::AllUserInfo() {
    if (!allUserInfo) {
        allUserInfo = std::make_unique<UserInfo>(CollectUserInfo());
    }
    return *allUserInfo;
}

void KozuReYunTracker::ResetAllUserInfo() {
    ResetUserInfo();
}

std::string KozuReYunTracker::TrackUrl() {
    std::string url = PlayerPrefs::GetString(urlKey, "");
    if (url.empty()) {
        const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
        url = appConfig ? appConfig->trackServerUrl : std::string();
    }
    return Config::ConfigPlaceholders::Apply(url);
}

bool KozuReYunTracker::TrackOpen() {
    return PlayerPrefs::GetInt(switchKey, 0) == 1;
}

void KozuReYunTracker::init(const std::string& appKey, const std::string& channelId) {
    sdk::ReYunTracking::initWithKeyAndChannelId(appKey, channelId);
    trackEvent(EventId::init, {"trackingIOKey", appKey, "ChannelID", channelId});
}

void KozuReYunTracker::login(const std::string& account,
                             const std::optional<std::string>& /*serverId*/) {
    sdk::ReYunTracking::setLoginWithAccountID(account);
    trackEvent(EventId::login, {"account", account});
}

void KozuReYunTracker::Register(const std::string& account) {
    sdk::ReYunTracking::setRegisterWithAccountID(account);
    trackEvent(EventId::reginster, {"account", account});
}

void KozuReYunTracker::setEvent(const std::string& eventName) {
    sdk::ReYunTracking::setEvent(eventName);
    trackEvent(EventId::setEvent, {"eventName", eventName});
}

void KozuReYunTracker::setryzf(const std::string& ryTID, const std::string& ryzfType,
                               const std::string& hbType, float hbAmount) {
    sdk::ReYunTracking::setryzf(ryTID, ryzfType, hbType, hbAmount);
    trackEvent(EventId::setryzf, {"ryTID", ryTID, "ryzfType", ryzfType, "hbType", hbType,
                                  "hbAmount", engine::CSharpFormat::FormatFloat(hbAmount)});
}

void KozuReYunTracker::setTrackAdShow(const std::string& adPlatform, const std::string& adId,
                                      bool playSuccess) {
    sdk::ReYunTracking::setTrackAdShow(adPlatform, adId, playSuccess);
    trackEvent(EventId::setTrackAdShow, {"adPlatform", adPlatform, "adId", adId, "playSuccess",
                                         playSuccess ? "True" : "False"});
}

void KozuReYunTracker::setTrackAdClick(const std::string& adPlatform, const std::string& adId) {
    sdk::ReYunTracking::setTrackAdClick(adPlatform, adId);
    trackEvent(EventId::setTrackAdClick, {"adPlatform", adPlatform, "adId", adId});
}

void KozuReYunTracker::trackEvent(EventId eventId, const std::vector<std::string>& pairs) {
    if (auto remote = Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>()) {
        const Config::TrackIoConfig& block = remote->getTrackIoConfig();
        PlayerPrefs::SetInt(switchKey, block.OpenKozuReYunTracker ? 1 : 0);
        // Kept with the backend's placeholder, so the next run's first event (sent before
        // the configuration arrives) reaches that run's backend, which may listen on
        // another port; and followed within the run for the same reason.
        PlayerPrefs::SetString(urlKey,
                               Config::ConfigPlaceholders::Unapply(block.KozuReYunTrackerUrl));
        if (isInit)
            severUrl = TrackUrl();
    } else if (eventId != EventId::init || !TrackOpen()) {
        return;
    }
    if (!TrackOpen())
        return;
    if (!isInit) {
        AllUserInfo();
        severUrl = TrackUrl();
        isInit = true;
    }

    const std::string id = std::to_string(static_cast<int32_t>(eventId));
    std::string query = "eventId=" + id;
    std::string logged = query;
    if (pairs.size() % 2 == 0) {
        auto add = [&](const std::string& key, const std::string& value) {
            query += "&" + key + "=" + engine::UrlEncode(value);
            logged +=
                "&" + key + "=" + (IsSettingKey(key) ? "<setting>" : engine::UrlEncode(value));
        };
        for (const auto& [key, value] : AllUserInfo())
            add(key, value);
        // The values are encoded as well: a raw '&', '#' or space would cut the query.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            add(pairs[i], pairs[i + 1]);
    } else {
        engine::Debug::LogError(std::string("热云追踪参数长度必须是偶数!") + EventIdName(eventId));
    }
    // The server's address is a setting: the log names only the path and the query.
    engine::Debug::Log(std::string("##########") + kTrackPath + "?" + logged);
    engine::HttpRequest request = engine::HttpRequest::Get(severUrl + kTrackPath + "?" + query);
    request.timeoutSeconds = kTimeoutSeconds;
    request.connectTimeoutSeconds = kTimeoutSeconds;
    engine::HttpClient::Main().Send(std::move(request));
}

}  // namespace KozuGames::tracking
