// One ad network's configuration, as listed in a game configuration's `adConfigs` and as
// the ad manager stores its first one on the device.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace KozuGames::Config {

struct AdConfig {
    // Network key; the adapter is named after it ("max" -> MaxAdAdapter).
    std::string adID;
    std::string subAdID;
    bool enableInterstitial = false;
    bool enableReward = false;
    bool enableBanner = false;
    bool enableNative = false;
    bool enableSplash = false;
    bool enableReenterAd = true;
    std::string appID;
    std::string rewardID;        // comma-separated unit ids
    std::string interstitialID;  // comma-separated unit ids
    std::string imageInterstitialID;
    std::string bannerID;
    std::string nativeID;
    std::string splashID;
    std::string appKey;
    std::string testDevices;
    std::string extraInfo;
    bool debug = false;
    // Busy time-out of a load and the banner's retry delay; 0 or less: no time-out.
    int loadTimeout = 0;
    bool enableErrorReport = false;
    int reportInterval = 60;
    bool isIgnoreReady = false;
    bool isIgnoreBusy = false;
    std::vector<std::string> atadInfoParameters;
    bool showAtadInfoParameters = false;
    bool trackingRevenue = false;
    bool trackingInterstitialRevenue = false;
    std::string app_id;
    std::string slot_id;
    std::string adsourceId;
    int bannerAutoSwitchInterval = 30;
    float defaultRewardPrice = 10;
    float defaultInterPrice = 10;
    bool isHighPrice = false;
    // Weight of this network in the percentage strategies.
    int percentWeight = 1;
    bool serverReward = true;

    std::vector<std::string> getRewardIDs() const;
    std::vector<std::string> getInterstitialIDs() const;
    bool checkLoadTimeout() const { return loadTimeout > 0; }
    int PercentWeight() const { return percentWeight; }

    bool operator==(const AdConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const AdConfig& record);
void from_json(const nlohmann::ordered_json& json, AdConfig& record);

}  // namespace KozuGames::Config
