/*
 * Sends the game's events to the host's analytics plugin as a mapped name and a JSON text.
 * trackEvent is the main path: it asks the remote switch, stores the first-active time, maps the
 * name, lets BuildPayload choose the payload and calls the plugin. Each payload starts from the
 * player's base fields, which FillBase reads from the stored preferences at that moment. Plugin
 * calls are wrapped so that a standard exception ends as a logged error and does not reach the
 * game.
 */
#include "Frameworks/KozuGames/tracking/ThinkingDataTracker.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Json/JsonRecord.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Utils/DateTime.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::tracking {

// The player's base fields, sent with every event.
struct BaseData {
    // The date's default text; the next field holds the same instant as yyyy/MM/dd HH:mm:ss.
    std::string first_active_time;
    std::string format_first_active_time;
    std::string userType;
    std::string subUserType;
    std::string appcode;
};
JSON_RECORD(BaseData, first_active_time, format_first_active_time, userType, subUserType, appcode)

// An ad impression's revenue record.
struct Shushu : BaseData {
    int network_firm_id = 0;
    int adsource_index = 0;
    double adsource_price = 0;
    int adsource_isheaderbidding = 0;
    std::string id;
    // In fen, unlike the member of the same name in ATCallbackInfo.
    double publisher_revenue = 0;
    std::string currency;
    std::string precision;
    std::string network_placement_id;
    std::string packagename;
    // Comes from the stored ad configuration, not from the impression record.
    std::string topon_appid;
};
// The inherited base fields are listed again so that an impression carries them like the other
// payloads.
JSON_RECORD(Shushu, first_active_time, format_first_active_time, userType, subUserType, appcode,
            network_firm_id, adsource_index, adsource_price, adsource_isheaderbidding, id,
            publisher_revenue, currency, precision, network_placement_id, packagename, topon_appid)

// The ad network's impression record, as the ad layer hands it over in "callbackInfo".
struct ATCallbackInfo {
    int network_firm_id = 0;
    std::string adsource_id;
    int adsource_index = 0;
    double adsource_price = 0;
    int adsource_isheaderbidding = 0;
    std::string id;
    // In whole units of `currency`, before the conversion to fen.
    double publisher_revenue = 0;
    std::string currency;
    std::string country;
    std::string adunit_id;
    std::string adunit_format;
    std::string precision;
    std::string network_type;
    std::string network_placement_id;
    int ecpm_level = 0;
    int segment_id = 0;
    std::string scenario_id;
    std::string scenario_reward_name;
    int scenario_reward_number = 0;
    std::string placement_reward_name;
    int placement_reward_number = 0;
    std::string sub_channel;
    std::string channel;
    std::string callbackJson;
};
JSON_RECORD(ATCallbackInfo, network_firm_id, adsource_id, adsource_index, adsource_price,
            adsource_isheaderbidding, id, publisher_revenue, currency, country, adunit_id,
            adunit_format, precision, network_type, network_placement_id, ecpm_level, segment_id,
            scenario_id, scenario_reward_name, scenario_reward_number, placement_reward_name,
            placement_reward_number, sub_channel, channel, callbackJson)

namespace {

using engine::PlayerPrefs;
using Utils::GameUtils;

// Empty when there are no app settings, which callers accept as a value.
std::string AppCode() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    return appConfig ? appConfig->thinkingdataAppcode : std::string();
}

// A preference not stored yet goes out as an empty text. The two times are filled even for the
// very first event, because trackEvent stores them before it builds the payload.
void FillBase(BaseData& data) {
    data.first_active_time = PlayerPrefs::GetString(ThinkingDataTracker::FirstActiveTimeKey, "");
    data.format_first_active_time =
        PlayerPrefs::GetString(ThinkingDataTracker::FormatFirstActiveTime, "");
    data.userType = PlayerPrefs::GetString(GameUtils::CommonUtils_UserType, "");
    data.subUserType = PlayerPrefs::GetString(GameUtils::CommonUtils_SubUserType, "");
    data.appcode = AppCode();
}

// Nothing stored and a text that does not parse both give an empty ID, so the impression is still
// reported.
std::string StoredTopOnAppId() {
    const std::string stored = PlayerPrefs::GetString(ThinkingDataTracker::kAdConfigKey, "");
    if (stored.empty())
        return {};
    std::optional<Config::AdConfig> config = engine::Json::FromJson<Config::AdConfig>(stored);
    return config ? config->appID : std::string();
}

// yyyy/MM/dd HH:mm:ss
std::string FormatTime(const Utils::DateTime& time) {
    // The usual 19 characters and the terminator fit; snprintf would cut a longer text instead of
    // overrunning.
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

// The first key alone decides whether the time is stored, and both texts are made from one clock
// reading so that they agree.
void StoreFirstActiveTime() {
    if (PlayerPrefs::HasKey(ThinkingDataTracker::FirstActiveTimeKey))
        return;
    // Milliseconds are cut to whole seconds: 5999 becomes 5.
    const Utils::DateTime now =
        Utils::DateTime::FromUnixSecondsLocal(GameUtils::CurrentTimeMillis() / 1000);
    PlayerPrefs::SetString(ThinkingDataTracker::FirstActiveTimeKey, now.ToString());
    PlayerPrefs::SetString(ThinkingDataTracker::FormatFirstActiveTime, FormatTime(now));
}

// Copies the part of the ad network's record that is reported; fields such as country and
// ecpm_level are read but not passed on. A text that does not parse gives an empty payload.
std::string ImpressionPayload(const std::string& callbackInfo) {
    std::optional<ATCallbackInfo> info = engine::Json::FromJson<ATCallbackInfo>(callbackInfo);
    if (!info)
        return {};
    Shushu shushu;
    FillBase(shushu);
    shushu.network_firm_id = info->network_firm_id;
    shushu.adsource_index = info->adsource_index;
    shushu.adsource_price = info->adsource_price;
    shushu.adsource_isheaderbidding = info->adsource_isheaderbidding;
    shushu.id = info->id;
    shushu.currency = info->currency;
    shushu.precision = info->precision;
    shushu.network_placement_id = info->network_placement_id;
    // Revenue in fen: dollars are taken at 7 yuan.
    double revenue = info->publisher_revenue;
    // Only the exact text "USD" is converted. An amount of 0.5 becomes 3.5 and then 350 fen; 0.5
    // in another currency is only multiplied by 100 and gives 50.
    if (info->currency == "USD")
        revenue *= 7;
    engine::Debug::Log("ThinkingDataTracker: currency==" + info->currency +
                       "==" + engine::CSharpFormat::FormatDouble(revenue));
    // At the 15 significant digits the game's number texts carry: 0.01 dollars is 7 fen,
    // not the 7.000000000000001 of the bare product.
    const std::string fen = engine::CSharpFormat::FormatDouble(revenue * 100);
    // Reading the rounded text back keeps the field a JSON number while dropping the stray last
    // digits.
    shushu.publisher_revenue = std::strtod(fen.c_str(), nullptr);
    shushu.packagename = android::SystemInfo::applicationIdentifier();
    shushu.appcode = AppCode();
    shushu.topon_appid = StoredTopOnAppId();
    return engine::Json::ToJson(shushu);
}

// Accepts a text only if it is a number to its last character: "12.5" passes, "12.5x" and an empty
// text do not. On false, *value may still have been changed.
bool ParseNumber(const std::string& text, double* value) {
    if (text.empty())
        return false;
    // Cleared first, because an older error left in errno would be taken for a range error below.
    // With it cleared, "1e999" is refused for overflowing.
    errno = 0;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

// Adds the event's parameters to the base fields. A withdrawal amount takes a branch of its own,
// in which the other parameters are left out.
std::string ParametersPayload(const TrackParameters& parameters) {
    BaseData base;
    FillBase(base);
    engine::json_record::Json payload = engine::Json::ToValue(base);
    if (const TrackParameters::Value* amount = parameters.Find("withdrawalAmount")) {
        double number = 0;
        // The order matters: a null amount must be caught before it is dereferenced. Either
        // failure gives an empty payload, not one without the amount.
        if (!*amount || !ParseNumber(**amount, &number)) {
            engine::Debug::Log("=======withdrawalAmount========Error");
            return {};
        }
        // The amount goes out twice, for "12.50" as the number 12.5 and as the text exactly as
        // given.
        payload["withdrawalAmount"] = number;
        payload["withdrawalAmountString"] = **amount;
    } else {
        // Written after the base fields, so a parameter named "userType" replaces the stored one.
        for (const auto& [key, value] : parameters) {
            if (value)
                payload[key] = *value;
            else
                payload[key] = nullptr;
        }
    }
    return engine::Json::Dump(payload);
}

// Compares the game's own event name, not the name it is mapped to, and the case must match.
bool IsParametersKey(const std::string& eventName) {
    for (const std::string& key : ThinkingDataTracker::parametersKey()) {
        if (key == eventName)
            return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string>& ThinkingDataTracker::parametersKey() {
    // Built on the first call and kept, so the returned reference stays valid and does not depend
    // on the order in which static objects are set up.
    static const std::vector<std::string> kKeys = {"Withdraw", "Level_Start", "Level_Finish",
                                                   "Get_Coin"};
    return kKeys;
}

void ThinkingDataTracker::init(const std::optional<std::string>& /*parameters*/) {
    try {
        engine::Debug::Log("ThinkingData Init Start");
        const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
        // Thrown only to reach the handler below, so missing settings are logged like a plugin
        // failure and start-up goes on.
        if (!appConfig)
            throw std::runtime_error("no app settings");
        android::AndroidJavaClass thinkingAnalytics(kPluginClass);
        thinkingAnalytics.CallStatic("init", android::GamePlugin::getApplicationActivity(),
                                     appConfig->thinkingdataKey, appConfig->thinkingdataUrl,
                                     GetUserId());
        engine::Debug::Log("ThinkingData Init");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ThinkingData Error:") + error.what());
    }
}

// Trackers must have joined the hub before this runs, since the report goes to the hub and not
// straight to the plugin.
void ThinkingDataTracker::appActive() {
    if (PlayerPrefs::HasKey(GameUtils::CommonUtils_APPACTIVE))
        return;
    engine::Debug::Log("ThinkingData AppActive");
    DataTrackingManager::Instance()->trackEvent(GameUtils::CommonUtils_APPACTIVE);
    // Set whatever became of the report: an event held back by the remote switch is not tried
    // again at the next start.
    PlayerPrefs::SetInt(GameUtils::CommonUtils_APPACTIVE, 1);
}

void ThinkingDataTracker::trackEvent(const std::string& eventName,
                                     const std::optional<std::string>& /*label*/,
                                     const TrackParameters* parameters,
                                     const TrackParameters* atadInfoParameters) {
    try {
        // Without a remote configuration events pass; only one that is loaded and says no stops
        // them.
        if (auto remote = Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>();
            remote && !remote->shouldOpenThinkingDataTracker()) {
            return;
        }
        // Placed after the switch but before the name lookup: an event without a mapping still
        // fixes the first-active time, a blocked one does not. It must also precede BuildPayload,
        // which reads the stored times.
        StoreFirstActiveTime();
        const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
        if (!appConfig)
            return;
        std::optional<std::string> name = appConfig->GetThinkingdatEvent(eventName);
        // The settings' table doubles as a filter, so an event it does not map is dropped without
        // a log line.
        if (!name)
            return;
        // The payload is chosen by the original name, while the plugin receives the mapped one. An
        // empty payload does not stop the call.
        const std::string payload = BuildPayload(eventName, parameters, atadInfoParameters);
        android::AndroidJavaClass(kPluginClass).CallStatic("track", *name, payload);
        engine::Debug::Log("ThinkingData track:" + *name);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ThinkingData Error:") + error.what());
    }
}

// The choice is made in order: an ad record under AtadInfoKey wins whatever the event is called,
// then the listed events that have parameters, then the base fields alone. "Level_Start" without
// parameters therefore sends just the base fields.
std::string ThinkingDataTracker::BuildPayload(const std::string& eventName,
                                              const TrackParameters* parameters,
                                              const TrackParameters* atadInfoParameters) {
    if (atadInfoParameters) {
        // A key present with a null value still selects the impression payload, parsed from an
        // empty text.
        if (const TrackParameters::Value* info = atadInfoParameters->Find(AtadInfoKey))
            return ImpressionPayload(info->value_or(""));
    }
    if (parameters && IsParametersKey(eventName))
        return ParametersPayload(*parameters);
    BaseData base;
    FillBase(base);
    return engine::Json::ToJson(base);
}

// Does not consult the remote switch, unlike trackEvent; absent parameters reach the plugin as an
// empty text.
void ThinkingDataTracker::userSet(const std::optional<std::string>& parameters) {
    try {
        android::AndroidJavaClass(kPluginClass).CallStatic("userSet", parameters.value_or(""));
        engine::Debug::Log("ThinkingData UserSet");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ThinkingData Error:") + error.what());
    }
}

std::string ThinkingDataTracker::GetUserId() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    // Without app settings this is false, so the result is "@" followed by the Android ID.
    const bool withTenjin = appConfig && !appConfig->tenjinApiKey.empty();
    return AppCode() + "@" +
           (withTenjin ? android::GamePlugin::GetOAID() : android::GamePlugin::GetAndroidID());
}

}  // namespace KozuGames::tracking
