// The base game configuration: every remotely tunable switch shared by the maker's games,
// with its default, behind the IGameConfig reads. One element of the document's `configs`
// list fills one record by field name.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Config/IGameConfig.h"
#include "Frameworks/KozuGames/Config/TrackIoConfig.h"

namespace KozuGames::Config {

// Not consulted by the game; carried for builds that show a real-name check.
inline constexpr const char* kDefaultRealNameUrl = "http://127.0.0.1:8080/realname";

class DefaultGameConfig : public IGameConfig {
  public:
    // Name of this configuration inside the document; the chosen one is stored.
    std::string userLabel = "UserA";
    // Share, in points of 100, of new players who draw this configuration.
    int labelRatio = 100;
    // Seconds between two preload rounds of rewarded videos and interstitials.
    int adLoadInterval = 4;
    bool preloadAdBeforeShow = false;
    bool preloadAdAfterClose = false;
    bool preloadBeforeCheck = false;
    bool openErrorReport = false;
    bool openDataTracker = false;
    bool openDataTrackerBase = false;
    bool openHDDDataTracker = false;
    bool openNativeTips = false;
    bool openAH = false;
    double openDataTrackerProbability = 1;
    bool openThinkingDataTracker = false;
    bool openManualADLoad = false;
    bool openDebugLog = false;
    std::vector<std::string> atadInfoParameters;
    bool showAtadInfoParameters = false;
    // Minutes between two app-open ads.
    int ReenterAdTime = 3;
    int OpenRedTimes = 5;
    bool showUserAgreement = true;
    TrackIoConfig trackIoConfig;
    int trackIOInit = 0;
    std::string closeAutoCash;
    bool openPrivacy = true;
    bool openRealName = true;
    std::string realNameUrl = kDefaultRealNameUrl;
    int adjustShowEventNum = 20;
    bool isOpenAdjustAdRevenue = true;

    const std::string& getUserLabel() const override { return userLabel; }
    int getLabelRatio() const override { return labelRatio; }
    int getAdLoadInterval() const override { return adLoadInterval; }
    bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
    bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
    bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
    bool shouldOpenErrorReport() const override { return openErrorReport; }
    bool shouldOpenDataTracker() const override { return openDataTracker; }
    bool shouldOpenHDDDataTracker() const override { return openHDDDataTracker; }
    bool shouldOpenNativeTips() const override { return openNativeTips; }
    bool shouldOpenDataTrackerBase() const override { return openDataTrackerBase; }
    double shouldOpenDataTrackerProbability() const override { return openDataTrackerProbability; }
    bool shouldOpenThinkingDataTracker() const override { return openThinkingDataTracker; }
    bool shouldOpenAH() const override { return openAH; }
    bool shouldOpenDebugLog() const override { return openDebugLog; }
    bool shouldOpenADManualLoad() const override { return openManualADLoad; }
    bool getShowAtadInfoParameters() const override { return showAtadInfoParameters; }
    const std::vector<std::string>& getAtadInfoParameters() const override {
        return atadInfoParameters;
    }
    int getReenterAdTime() const override { return ReenterAdTime; }
    int getTrackIOInit() const override { return trackIOInit; }
    int getOpenRedTimes() const override { return OpenRedTimes; }
    const TrackIoConfig& getTrackIoConfig() const override { return trackIoConfig; }
    const std::string& getCloseAutoCash() const override { return closeAutoCash; }
    int getAdjustShowEventNum() const override { return adjustShowEventNum; }
    bool shouldOpenAdjustAdRevenue() const override { return isOpenAdjustAdRevenue; }
};

// The JSON fields in declaration order; derived records list these first.
#define KOZU_DEFAULT_GAME_CONFIG_FIELDS                                                         \
    userLabel, labelRatio, adLoadInterval, preloadAdBeforeShow, preloadAdAfterClose,            \
        preloadBeforeCheck, openErrorReport, openDataTracker, openDataTrackerBase,              \
        openHDDDataTracker, openNativeTips, openAH, openDataTrackerProbability,                 \
        openThinkingDataTracker, openManualADLoad, openDebugLog, atadInfoParameters,            \
        showAtadInfoParameters, ReenterAdTime, OpenRedTimes, showUserAgreement, trackIoConfig,  \
        trackIOInit, closeAutoCash, openPrivacy, openRealName, realNameUrl, adjustShowEventNum, \
        isOpenAdjustAdRevenue

void to_json(nlohmann::ordered_json& json, const DefaultGameConfig& record);
void from_json(const nlohmann::ordered_json& json, DefaultGameConfig& record);

}  // namespace KozuGames::Config
