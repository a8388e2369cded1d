// Counts every rewarded video that closed with its reward on the device and decides from
// those counts when to start the attribution SDK by hand, when to send the registration
// event and which value events of the configuration's track-IO lists to send. The ad
// manager hands it every closed rewarded video; the rules come from the configuration
// handed to Init / RemoteInit, their conditions are sandboxed expressions over named
// values (EvalUtils::EvalExpression2). Main thread only.
//
//   RewardAdCloseHandler::Instance()->StartHook();          // once, after the first scene
//   RewardAdCloseHandler::Instance()->CloseHandler(adInfo); // the ad manager, per close
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Config/IGameConfig.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/ad/AdInfo.h"

namespace KozuGames::ad {

class RewardAdCloseHandler : public Singleton::SingletonComponent<RewardAdCloseHandler> {
  public:
    // Stored settings.
    static constexpr const char* kOpenRewardAdTimes = "OpenRewardAdTimes";
    static constexpr const char* kContribution = "contribution";  // float
    static constexpr const char* kAdConditionTimes = "AdConditionTimes";
    static constexpr const char* kTrackIOFirstTime = "TrackIOFirstTime";
    static constexpr const char* kTrackIOInit = "TrackIOInit";
    static constexpr const char* kTrackingRegister = "TrackingRegister";
    static constexpr const char* kUserSeed = "__UserSeed__";  // float
    // "RVEven" + kind ("trackIo", "shushu", "" for the early-days rules) + rule number.
    static constexpr const char* kRuleFlagPrefix = "RVEven";

    // The attribution SDK was started by hand in this run (shared by every instance).
    inline static bool trackingIOIsInit = false;
    // A new run in the same process (tests, a second game) starts without it.
    static void ResetRun() { trackingIOIsInit = false; }

    // Registers Init / RemoteInit with the configuration events, repeats the manual start
    // of an earlier launch and stores the registration time when absent.
    void StartHook();
    void Init(std::shared_ptr<Config::IGameConfig> config);
    void RemoteInit(std::shared_ptr<Config::IGameConfig> config);
    // One closed rewarded video; none when the network gave no value information.
    void CloseHandler(const std::optional<AdInfo>& adInfo);

    // The held configuration; shows the tip "GameConfig Error Null" when there is none.
    std::shared_ptr<Config::IGameConfig> GameConfig();

    static void FirstTimeInit();
    static int OpenRewardAdTimes();
    static float Contribution();
    static int AdConditionTimes();
    // Drawn once per device, uniform in [0, 1].
    static float UserSeed();
    // Whole seconds since 1970 UTC; now when absent.
    static int64_t RegisterTime();
    static std::string RuleFlagKey(const std::string& kind, int number);

  private:
    void SetUp(std::shared_ptr<Config::IGameConfig> config);
    void RestartManualInit();
    void CheckManualStart(const AdInfo* adInfo);
    bool ShouldStartManually(const AdInfo* adInfo);
    void ManualStart();
    void CheckRegistration();
    void RunCurrentRules();
    void RunEarlyDaysRules();
    void RunRuleList(const std::vector<std::string>& conditions,
                     const std::vector<std::string>& events, const std::string& kind);
    static void ShowTip(const std::string& text);
    static std::string CountLine();

    std::shared_ptr<Config::IGameConfig> gameConfig;
};

}  // namespace KozuGames::ad
