// The reward-ad close handler: counts on the device, the manual start of the attribution
// SDK, the registration event and the value rules, over a table of configurations and
// video counts, and what it repeats at the next launch.
#include "Frameworks/KozuGames/ad/RewardAdCloseHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tracking/TrackingFixture.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace KozuGames::ad {
namespace {

using Config::DefaultGameConfig;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// Handler code stores this moment as whole seconds in an int: 1,767,000,000 still fits in 32 bits,
// whereas the milliseconds would not.
constexpr int64_t kStartMs = 1'767'000'000'000;  // the registration time of every case

class RewardAdCloseHandlerTest : public tracking::TrackingFixture {
  protected:
    // The clock reads nowMs each time it is asked, so a test moves time by changing that field.
    // What the handler remembers of a run is shared between tests, so it is cleared before and
    // after each one.
    RewardAdCloseHandlerTest() {
        Utils::GameUtils::SetClock([this] { return nowMs; });
        RewardAdCloseHandler::ResetRun();
    }
    ~RewardAdCloseHandlerTest() override { RewardAdCloseHandler::ResetRun(); }

    // App settings with the attribution keys named in `json`, started the way the app
    // starts the hub, with a recording tracker.
    void StartApp(const std::string& json) {
        // The order matters: the text has to be in place and the cached settings dropped before
        // StartUp asks for the instance, or the app would start with the previous case's settings.
        engine::Resources::RegisterText(BuildTools::AppConfig::kResource, json);
        BuildTools::AppConfig::ResetInstance();
        tracking::DataTrackingManager::StartUp(BuildTools::AppConfig::Instance());
        // Switched on whatever StartUp left behind, because a test below looks for a log line.
        engine::Debug::SetLogEnabled(true);
        hub->RegisterTracker(tracker);
    }
    // What the tracker heard: event names (but the hub's own start), and "doManualInit" /
    // "register" for those calls.
    Strings Heard() const {
        // The "+n" marks of the table test are written to the journal as tracked events, so they
        // pass this filter and keep their place among the real ones.
        Strings heard;
        for (const auto& entry : journal.entries) {
            if (entry.who != "A")
                continue;
            if (entry.call == "trackEvent" && entry.eventName != "EnterGame")
                heard.push_back(entry.eventName);
            else if (entry.call == "doManualInit" || entry.call == "register")
                heard.push_back(entry.call);
        }
        return heard;
    }

    int64_t nowMs = kStartMs;
    tracking::RecordingTracker tracker{journal, "A"};
};

constexpr const char* kManualApp = R"({"trackingIOManualInit": true, "adjustKey": "adj"})";

// One row of the table: the app settings, changes to a fresh default configuration, the closes to
// play, and what must be heard and stored afterwards.
struct CloseCase {
    std::string name;
    std::string app = kManualApp;
    std::function<void(DefaultGameConfig&)> configure;
    std::vector<std::optional<AdInfo>> closes;
    // Moves the clock between registration and the first close. The values 23 and 25 put a row on
    // either side of the first day.
    double hoursBeforeCloses = 0;
    Strings heard;  // in order; "+n" marks the close after which what follows was heard
    int times = 0;
    // The sum of the prices of the closes, so 0.4, 0.7 and 0.1 give 1.2.
    float contribution = 0;
    // Counts the closes whose ecpm reaches RV10Ecpm: with a threshold of 50, the values 10, 90 and
    // 10 count once.
    int conditionTimes = 0;
    // The number at the end of a key is the position of its rule, counted from 1.
    std::map<std::string, int> flags;  // stored rule flags (0: absent)
};

AdInfo Ad(double ecpm, double price) {
    return AdInfo{ecpm, price, "src-1"};
}

TEST_F(RewardAdCloseHandlerTest, CountsAndEventsForATableOfConfigurations) {
    const std::vector<CloseCase> cases = {
        {"the default rules start the SDK before any video, register at the fifth, once",
         kManualApp,
         [](DefaultGameConfig& c) { c.OpenRedTimes = 5; },
         std::vector<std::optional<AdInfo>>(6, Ad(10, 0.1)),
         0,
         {"doManualInit", "+1", "+2", "+3", "+4", "register", "+5", "+6"},
         6,
         0.6f,
         0,
         {}},
        {"a times rule fires at the first close at or past its count once started, never again",
         kManualApp,
         [](DefaultGameConfig& c) {
             // The SDK starts at the fifth close. The rule already holds at the third, but it
             // waits for the start, so both are heard just before "+5". The stored flag then keeps
             // the sixth close quiet.
             c.trackIOInit = 5;
             c.trackIoConfig.TrackIOEval = {"times >= 3"};
             c.trackIoConfig.TrackIOEvents = {"RV_3"};
             c.OpenRedTimes = 100;
         },
         std::vector<std::optional<AdInfo>>(6, Ad(10, 0.1)),
         0,
         {"+1", "+2", "+3", "+4", "doManualInit", "RV_3", "+5", "+6"},
         6,
         0.6f,
         0,
         {{"RVEventrackIo1", 1}}},
        {"the start expression sees ecpm and times; ecpm and contribution rules count",
         kManualApp,
         [](DefaultGameConfig& c) {
             // The first close meets neither half. At the second, ecpm 90 starts the SDK, 90
             // passes the threshold of 50 for the first counted close, and the contribution
             // reaches 0.4 + 0.7 = 1.1, so all three rules fire together. The third changes only
             // the totals.
             c.trackIoConfig.trackIOInitEval = "ecpm >= 80 or times >= 3";
             c.trackIoConfig.RV10Ecpm = 50;
             c.trackIoConfig.TrackIOEval = {"conditionTimes >= 1"};
             c.trackIoConfig.TrackIOEvents = {"RV_Ecpm"};
             // An empty condition never holds, so its flag stays 0 and its event is not sent, but
             // the walk goes on to the next rule.
             c.trackIoConfig.ShuShuEval = {"", "contribution >= 1"};
             c.trackIoConfig.ShuShuEvents = {"unused", "Contribution_1"};
         },
         {Ad(10, 0.4), Ad(90, 0.7), Ad(10, 0.1)},
         0,
         {"+1", "doManualInit", "RV_Ecpm", "Contribution_1", "+2", "+3"},
         3,
         1.2f,
         1,
         {{"RVEventrackIo1", 1}, {"RVEvenshushu1", 0}, {"RVEvenshushu2", 1}}},
        {"a condition that fails in the sandbox counts as false and is reported",
         kManualApp,
         [](DefaultGameConfig& c) { c.trackIoConfig.trackIOInitEval = "ecpm.value > 1"; },
         {Ad(10, 0.1), Ad(10, 0.1)},
         0,
         {"EvalExpression2Error", "EvalExpression2Error", "+1", "EvalExpression2Error", "+2"},
         2,
         0.2f,
         0,
         {}},
        {"a rule without an event name sets its flag and ends the walk",
         kManualApp,
         [](DefaultGameConfig& c) {
             // All three conditions hold at once, with one event name between them. The first rule
             // sends it, the second has none and so stores its flag and stops, and the third is
             // never reached.
             c.trackIoConfig.TrackIOEval = {"times >= 1", "times >= 1", "times >= 1"};
             c.trackIoConfig.TrackIOEvents = {"RV_1"};
         },
         {Ad(10, 0.1)},
         0,
         {"doManualInit", "RV_1", "+1"},
         1,
         0.1f,
         0,
         {{"RVEventrackIo1", 1}, {"RVEventrackIo2", 1}, {"RVEventrackIo3", 0}}},
        {"no value information adds nothing and meets only a threshold of 0",
         kManualApp,
         [](DefaultGameConfig& c) { c.trackIoConfig.RV10Ecpm = 0; },
         {AdInfo{}, AdInfo{}},
         0,
         {"doManualInit", "+1", "+2"},
         2,
         0,
         2,
         {}},
        {"the early-days rules only set their flags, on the first day",
         kManualApp,
         [](DefaultGameConfig& c) {
             // After two closes the first and third rules hold, while 0.2 is far below 5. The
             // third flag is set all the same, so a rule that fails does not end this walk.
             c.trackIoConfig.RV10Eval = {"times >= 2", "contribution >= 5", "conditionTimes >= 1"};
             c.trackIoConfig.RV10Ecpm = 50;
         },
         {Ad(60, 0.1), Ad(60, 0.1)},
         23,
         {"doManualInit", "+1", "+2"},
         2,
         0.2f,
         2,
         {{"RVEven1", 1}, {"RVEven2", 0}, {"RVEven3", 1}}},
        {"after the first day the early-days rules are skipped",
         kManualApp,
         [](DefaultGameConfig& c) { c.trackIoConfig.RV10Eval = {"times >= 1"}; },
         {Ad(60, 0.1)},
         25,
         {"doManualInit", "+1"},
         1,
         0.1f,
         1,
         {{"RVEven1", 0}}},
        {"without the manual start nothing starts and no value rule runs",
         R"({"trackingIOManualInit": false, "adjustKey": "adj"})",
         [](DefaultGameConfig& c) {
             // Registration does not depend on the manual start: it is heard at the first close,
             // while the value rule stays silent although its condition holds.
             c.OpenRedTimes = 1;
             c.trackIoConfig.TrackIOEval = {"times >= 1"};
             c.trackIoConfig.TrackIOEvents = {"RV_1"};
         },
         {Ad(10, 0.1)},
         0,
         {"register", "+1"},
         1,
         0.1f,
         0,
         {{"RVEventrackIo1", 0}}},
        {"an app without attribution keys counts nothing",
         R"({"trackingIOManualInit": true})",
         [](DefaultGameConfig& c) { c.OpenRedTimes = 1; },
         {Ad(10, 0.1)},
         0,
         {"doManualInit", "+1"},
         0,
         0,
         0,
         {}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the three places a row could leak into the next: stored counters and flags, the
        // journal, and the handler's memory of the run, which would otherwise know the SDK as
        // already started.
        PlayerPrefs::DeleteAll();
        journal.entries.clear();
        RewardAdCloseHandler::ResetRun();
        nowMs = kStartMs;
        StartApp(c.app);
        auto config = std::make_shared<DefaultGameConfig>();
        c.configure(*config);
        RewardAdCloseHandler* handler = RewardAdCloseHandler::Instance();
        // Must come before the clock moves, so that the registration time is the start time and
        // the closes happen the given number of hours later.
        handler->Init(config);
        // Rows that qualify without a video hear "doManualInit" from this check, ahead of the
        // first close. The row with the failing condition reports once here and once for each of
        // its two closes.
        Frames(1);  // the check after the configuration event
        nowMs += static_cast<int64_t>(c.hoursBeforeCloses * 3600'000);
        int n = 0;
        for (const std::optional<AdInfo>& close : c.closes) {
            handler->CloseHandler(close);
            // Written after the handler returns, so everything caused by close n stands before its
            // "+n".
            journal.entries.push_back({"A", "trackEvent", "+" + std::to_string(++n), {}, {}, {}});
        }
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), c.times);
        EXPECT_NEAR(RewardAdCloseHandler::Contribution(), c.contribution, 1e-5);
        EXPECT_EQ(RewardAdCloseHandler::AdConditionTimes(), c.conditionTimes);
        // Reading with a default of 0 makes an absent flag and a flag of 0 look the same, which is
        // what the table means by 0.
        for (const auto& [key, value] : c.flags)
            EXPECT_EQ(PlayerPrefs::GetInt(key, 0), value) << key;
    }
}

TEST_F(RewardAdCloseHandlerTest, ADeviceThatQualifiedOnceStartsTheSdkAtEveryLaunch) {
    StartApp(kManualApp);
    RewardAdCloseHandler* handler = RewardAdCloseHandler::Instance();
    // Stores the registration time and connects the handler to the configuration events raised
    // below.
    handler->StartHook();
    EXPECT_EQ(PlayerPrefs::GetInt(RewardAdCloseHandler::kTrackIOFirstTime, 0),
              static_cast<int>(kStartMs / 1000));
    EXPECT_EQ(Heard(), Strings{}) << "nothing qualified yet";
    // The configuration event: the default rules qualify on the next frame, once per run.
    Config::GameConfigHelper::RaiseConfigLoaded(std::make_shared<DefaultGameConfig>());
    // The event only schedules the check; without a frame nothing would be heard.
    Frames(1);
    // A second configuration in the same run must not start the SDK again, so one entry is
    // expected for both events.
    Config::GameConfigHelper::RaiseRemoteConfigLoaded(std::make_shared<DefaultGameConfig>());
    Frames(1);
    EXPECT_EQ(Heard(), Strings{"doManualInit"});
    EXPECT_EQ(PlayerPrefs::GetInt(RewardAdCloseHandler::kTrackIOInit, 0), 1);

    // The next launch starts it from the stored flag, before any configuration; the
    // registration time stays the first one.
    journal.entries.clear();
    // Forgets the run but leaves the stored preferences alone, which is the state a device is in
    // after a relaunch.
    RewardAdCloseHandler::ResetRun();
    // An hour later, so a registration time written anew would differ by 3600 seconds and be
    // noticed.
    nowMs += 3600'000;
    handler->StartHook();
    // No frame has run and no configuration was raised since the relaunch, so the start can only
    // come from the hook itself.
    EXPECT_EQ(Heard(), Strings{"doManualInit"});
    EXPECT_EQ(PlayerPrefs::GetInt(RewardAdCloseHandler::kTrackIOFirstTime, 0),
              static_cast<int>(kStartMs / 1000));
}

TEST_F(RewardAdCloseHandlerTest, WithoutAConfigurationNothingIsCounted) {
    StartApp(kManualApp);
    engine::LogCapture log;
    // Init was not called, so the handler logs and gives up before touching its counters; even the
    // contribution key is not created.
    RewardAdCloseHandler::Instance()->CloseHandler(Ad(10, 1));
    EXPECT_TRUE(log.Contains("GameConfig Error Null"));
    EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(RewardAdCloseHandler::kContribution));
}

}  // namespace
}  // namespace KozuGames::ad
