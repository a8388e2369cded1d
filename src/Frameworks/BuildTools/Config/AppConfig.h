// The settings of one build of the app, read once from the packaged text resource
// "Configs/AppConfig" (JSON, fields by name, absent fields keep the defaults below) and
// shared through Instance(). Every key, secret and server address is a setting of that
// file, and each can be overridden by the environment variable NUMBER_APPCONFIG_<field>
// (see kOverridableFields; NUMBER_APPCONFIG_configURL sets the address of every localised
// entry). None of them is ever logged.
//
// Instance() loads on first use (main thread): a missing resource or unreadable JSON
// leaves it null (readers treat that as a build without settings); otherwise the record
// becomes the instance and the start-up step runs: parse adLoadType, build the event maps,
// log "channelID is <id>", switch logging (IsShowLog), and show the tip "Debug模式" when
// `debug` is on. A failure in the start-up step is logged and ends the step there; the
// instance stays as far as it was built.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/JsonRecord.h"
#include "Frameworks/BuildTools/Config/KeyValuePair.h"
#include "Frameworks/BuildTools/Config/LocalizedConfig.h"
#include "Frameworks/KozuGames/ad/AdLoadType.h"

namespace BuildTools {

class AppConfig {
  public:
    std::string applicationID;
    std::string fakeApplicationID;
    std::string applicationName;
    std::string version;
    std::string buildNumber;
    std::vector<std::string> ads;
    std::vector<std::string> subAds;
    std::string adLoadType;
    KozuGames::ad::AdLoadType adLoadTypeEnum = KozuGames::ad::AdLoadType::NONE;
    std::vector<std::string> libs;
    std::string target;
    bool showAdWhenAvailable = false;
    std::string adjustKey;
    std::string channelID = "default";
    std::string downloadChannel = "default";
    std::vector<LocalizedConfig> localizedConfigs;
    std::string admobAppID;
    std::string facebookID;
    bool haveFireBase = false;
    std::string talkingDataAdTrackingKey;
    std::string appFlyersKey;
    std::string trackingIOKey;
    std::string gdtActionKey;
    std::string gdtActionSecret;
    std::string appleAppID;
    std::string thinkingdataKey;
    std::string thinkingdataAppcode;
    std::string thinkingdataUrl;
    std::string RangersAppLogId;
    std::vector<std::string> thinkingdatEvent;
    std::string logo;
    std::string umengKey;
    std::vector<std::string> libraries;
    std::vector<std::string> needRemoveLib;
    std::string predefinedSymbols;
    std::string iosFrameworks;
    bool trackingIOManualInit = true;
    std::string wxAppId;
    std::string wxAppUrl;
    std::vector<KeyValuePair> iosInfoPlist;
    bool isRequestPermission = true;
    std::string gameCenterKey;
    bool isAddWeChatSDK = true;
    bool isGooglePlay = false;
    std::vector<std::string> trackingIOEvent;
    std::string tenjinApiKey;
    std::string huoshanId;
    std::string huoshanKey;
    std::string oceanId;
    std::string oceanKey;
    bool firstShowPrivacy = false;
    std::string okSpinKey;
    std::string okPlacementId;
    std::string versionSource = "default";
    std::vector<std::string> adjustTrackEvent;
    std::string hddMd5Key;
    std::string gtype;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    // Base address of the maker's track server (the ReYun mirror) when the remote
    // configuration has named none; "${backend}" is the backend's address.
    std::string trackServerUrl;
    std::string kozuMd5Key;  // from the settings file only; nothing compiled in
    // The key of the scrambled player-data files: 10 decimal digits.
    std::string PLAYER_DATA_ENCRYPT_KEY;
    // Base URL of the own report server; "${backend}" is the backend the app talks to.
    std::string reportServerUrl;
    bool isPercentADChose = false;
    std::vector<std::string> podLib;
    bool debug = false;
    // Where the analytics SDK's desktop stand-in posts ("${backend}" is filled in).
    std::string talkingDataUrl;
    // Base address of the error-report endpoint ("/MusicError" is added); "${backend}" is
    // the backend the app talks to.
    std::string errorReportServer;

    // Built by the start-up step, not read from the resource.
    std::map<std::string, std::string> trackingIOEventDict;
    std::map<std::string, std::string> thinkingdatEventDict;
    std::map<std::string, std::string> adjustTrackEventDict;

    static constexpr const char* kResource = "Configs/AppConfig";
    static constexpr const char* kChannelKey = "__CHANNEL_ID__";
    static constexpr const char* kEnvironmentPrefix = "NUMBER_APPCONFIG_";
    // Text fields that the environment can override (keys, secrets, addresses).
    static const std::vector<std::string_view>& OverridableFields();

    // The shared settings; null when the resource is missing or unreadable.
    static AppConfig* Instance();
    // Forgets the shared settings; the next Instance() reads the resource again.
    static void ResetInstance();
    // The record of a settings text with the environment overrides applied, without the
    // start-up step; null with `error` set for text that is not a settings object.
    static std::unique_ptr<AppConfig> Parse(std::string_view text, std::string* error = nullptr);
    // The start-up step (see above). Throws std::invalid_argument for an unknown
    // adLoadType, after which the later steps have not run.
    void StartUp();
    // Called when the settings forbid starting (a resource carrying thinkingdatEvent).
    // The default ends the process with exit status 1; the app or a test may replace it.
    static void SetQuitHandler(std::function<void()> quit);

    std::string GetChannelID();
    // The localised settings for lang() / for a language: the first entry of that
    // language, else the first entry; null when there are none.
    const LocalizedConfig* GetLocalizedConfig() const;
    const LocalizedConfig* GetLocalizedConfig(std::string_view langName) const;
    // "cn" when the system language is Chinese (simplified or traditional), else "en".
    std::string lang() const;
    std::string GetFakeOrRealApplicationID() const;
    KozuGames::ad::AdLoadType GetAdLoadType() const { return adLoadTypeEnum; }
    bool EnableTrackingIO() const { return !trackingIOKey.empty(); }

    std::optional<std::string> GetTrackingIOEvent(std::string_view eventName) const;
    std::optional<std::string> GetThinkingdatEvent(std::string_view eventName) const;
    std::optional<std::string> GetAdjustTrackEvent(std::string_view eventName) const;

    // Switches the log: on with `debug`, else exactly when the manifest's "KZShow" is set.
    bool IsShowLog() const;

    // The built-in ThinkingData event pairs (game name, tracker name), in order.
    static const std::vector<std::string>& BuiltInThinkingdatEvents();
    // The ReYun map every build shares: the first fifteen built-in pairs.
    static const std::map<std::string, std::string>& trackingIOEventDictShare();
};

JSON_RECORD(AppConfig, applicationID, fakeApplicationID, applicationName, version, buildNumber, ads,
            subAds, adLoadType, adLoadTypeEnum, libs, target, showAdWhenAvailable, adjustKey,
            channelID, downloadChannel, localizedConfigs, admobAppID, facebookID, haveFireBase,
            talkingDataAdTrackingKey, appFlyersKey, trackingIOKey, gdtActionKey, gdtActionSecret,
            appleAppID, thinkingdataKey, thinkingdataAppcode, thinkingdataUrl, RangersAppLogId,
            thinkingdatEvent, logo, umengKey, libraries, needRemoveLib, predefinedSymbols,
            iosFrameworks, trackingIOManualInit, wxAppId, wxAppUrl, iosInfoPlist,
            isRequestPermission, gameCenterKey, isAddWeChatSDK, isGooglePlay, trackingIOEvent,
            tenjinApiKey, huoshanId, huoshanKey, oceanId, oceanKey, firstShowPrivacy, okSpinKey,
            okPlacementId, versionSource, adjustTrackEvent, hddMd5Key, gtype, userAgreementUrl,
            privacyPolicyUrl, trackServerUrl, kozuMd5Key, PLAYER_DATA_ENCRYPT_KEY, reportServerUrl,
            isPercentADChose, podLib, debug, talkingDataUrl, errorReportServer)

}  // namespace BuildTools
