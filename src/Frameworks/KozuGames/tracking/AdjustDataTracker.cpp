/*
 * Forwards the game's events and ad revenue to the Adjust SDK and works out whether the install
 * was organic. init either starts the SDK or leaves that to a later doManualInit. The SDK's
 * attribution callback passes the network name to the main thread, where HandleAttribution stores
 * it in PlayerPrefs; isOrganic and GetInstallStatus read that stored name, so an answer from an
 * earlier run can be used again. A caller that asks before a name is stored is kept in
 * checkCallBackAction and answered when attribution arrives.
 */
#include "Frameworks/KozuGames/tracking/AdjustDataTracker.h"

#include <cmath>
#include <exception>
#include <utility>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/sdk/Adjust.h"

namespace KozuGames::tracking {

namespace {

using Utils::GameUtils;

// Changes only A to Z, whatever the locale, and leaves the bytes of UTF-8 text as they are.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AdjustDataTracker::init(const std::optional<std::string>& /*parameters*/) {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    // Without a config the mode counts as automatic and the SDK starts here. In manual mode it
    // starts here only when the stored value is 1; a missing value reads as 0 and leaves the start
    // to a doManualInit call.
    const bool manualMode = appConfig && appConfig->trackingIOManualInit;
    if (!manualMode || engine::PlayerPrefs::GetInt(GameUtils::CommonUtils_TRACKIO, 0) == 1)
        doManualInit(false);
}

void AdjustDataTracker::doManualInit(bool manual) {
    // Taken before the SDK starts, because HandleAttribution measures the wait for attribution
    // from this moment.
    initTimeMs_ = GameUtils::CurrentTimeMillis();
    engine::Debug::Log(std::string("Adjust Init start manual:") + TrueFalse(manual));
    // Looking the object up by name keeps a repeated call from creating a second one.
    if (!engine::GameObject::FindByName(kSdkObjectName)) {
        engine::GameObject* sdkObject = engine::GameObject::Create(kSdkObjectName);
        engine::GameObject::DontDestroyOnLoad(sdkObject);
    }
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    sdk::Adjust::Config config;
    config.appToken = appConfig ? appConfig->adjustKey : std::string();
    config.environment = sdk::Adjust::Environment::Production;
    config.logLevel = sdk::Adjust::LogLevel::Debug;
    config.logDelegate = [](const std::string& line) { engine::Debug::Log(line); };
    config.attributionChanged = [](const sdk::AdjustAttribution& attribution) {
        OnAttributionChanged(attribution.network);
    };
    // Added before start, so the parameter is already in place when the SDK begins its work.
    sdk::Adjust::addSessionPartnerParameter("deviceudid", GameUtils::GetUDID());
    sdk::Adjust::start(std::move(config));
    engine::Debug::Log("Adjust Init Over");
}

void AdjustDataTracker::trackEvent(const std::string& eventName,
                                   const std::optional<std::string>& /*label*/,
                                   const TrackParameters* parameters,
                                   const TrackParameters* /*atadInfoParameters*/) {
    // A std::exception ends here as a log line, so a tracking failure does not interrupt the game
    // code that reported the event.
    try {
        const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
        if (!appConfig)
            return;
        // The config maps the game's event name to an Adjust token. A name without one is dropped
        // silently, so a new event needs a config entry before it is sent.
        std::optional<std::string> token = appConfig->GetAdjustTrackEvent(eventName);
        if (!token)
            return;
        sdk::Adjust::Event event(*token);
        if (parameters) {
            for (const auto& [key, value] : *parameters) {
                // The SDK drops a partner parameter without a value.
                if (value)
                    event.addPartnerParameter(key, *value);
            }
        }
        const std::string tip = "Adjust track event" + *token;
        android::GamePlugin::ShowTips(tip);
        engine::Debug::Log(tip);
        sdk::Adjust::trackEvent(event);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Adjust track Error:") + error.what());
    }
}

void AdjustDataTracker::trackAdRevenue(const ad::AdDetailInfo& adInfo) {
    try {
        sdk::Adjust::AdRevenue revenue("applovin_max_sdk");
        // The amount is passed on unconverted and labelled USD, so adInfo.Revenue has to be in
        // dollars.
        revenue.setRevenue(adInfo.Revenue, "USD");
        revenue.adRevenueNetwork = adInfo.NetworkName;
        revenue.adRevenueUnit = adInfo.CreativeIdentifier;
        revenue.adRevenuePlacement = adInfo.NetworkPlacement;
        engine::Debug::Log(
            "***************revenue=" + engine::CSharpFormat::FormatDouble(adInfo.Revenue) +
            "network=" + adInfo.NetworkName + "unit=" + adInfo.CreativeIdentifier +
            "placement=" + adInfo.NetworkPlacement);
        sdk::Adjust::trackAdRevenue(revenue);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Adjust ad revenue track Error:") + error.what());
    }
}

void AdjustDataTracker::GetInstallStatus(std::function<void(bool isOrganic)> callback) {
    // An empty name means no attribution is stored yet. The callback is then kept, replacing one
    // kept earlier; otherwise it runs before this method returns.
    if (AdjustAttributionNetWork().empty()) {
        checkCallBackAction = std::move(callback);
        return;
    }
    if (callback)
        callback(isOrganic());
}

std::string AdjustDataTracker::AdjustAttributionNetWork() {
    return engine::PlayerPrefs::GetString(kAttributionNetworkKey, "");
}

bool AdjustDataTracker::isOrganic() {
    // The case is ignored, so "Organic" matches. With nothing stored the result is false, the same
    // as for a paid network, which is why GetInstallStatus tests for an empty name first.
    return Lower(AdjustAttributionNetWork()) == "organic";
}

void AdjustDataTracker::OnAttributionChanged(std::string network) {
    // Settings, the hub and the waiting caller live on the main thread.
    Thread::MainThreadDispatcher::Enqueue([network = std::move(network)] {
        // The task runs later than the SDK's call, so the tracker's existence is tested at that
        // point; without a tracker the attribution is dropped.
        if (IsInstantiated())
            Instance()->HandleAttribution(network);
    });
}

void AdjustDataTracker::HandleAttribution(const std::string& network) {
    // Must be read before SetString overwrites the key, or a first attribution would look like a
    // repeated one and its event would not be sent.
    const bool storedBefore = !AdjustAttributionNetWork().empty();
    engine::PlayerPrefs::SetString(kAttributionNetworkKey, network);
    const bool organic = isOrganic();
    if (!storedBefore) {
        const float seconds =
            static_cast<float>(GameUtils::CurrentTimeMillis() - initTimeMs_) / 1000.0f;
        // Nearest integer, halves to the even neighbour (the default rounding mode).
        const auto rounded = static_cast<long long>(std::nearbyint(seconds));
        DataTrackingManager::Instance()->trackEvent(
            "AdjustOrganicJudgement", TrackParameters{{"seconds", std::to_string(rounded)},
                                                      {"organic", organic ? "true" : "false"}});
    }
    if (checkCallBackAction) {
        // The task holds its own copies of the callback and the result, so it does not depend on
        // this tracker when it runs.
        Thread::MainThreadDispatcher::Enqueue(
            [callback = checkCallBackAction, organic] { callback(organic); });
    }
    engine::Debug::Log("Adjust 自然量判断" + network + ":" + TrueFalse(organic));
}

}  // namespace KozuGames::tracking
