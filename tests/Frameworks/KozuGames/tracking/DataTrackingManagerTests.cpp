/*
 * Runs the tracking hub against trackers and an SDK substitute that write what they receive into
 * one shared journal, so the tests can compare the order and content of the calls. Calls arrive
 * directly on the hub, as JSON text from the native side, or through the game's broadcast events,
 * which the hub follows from Init until its object is destroyed. StartUp hands over the app
 * settings that decide on the session and the manual start. Counts, dates and once-only marks live
 * in PlayerPrefs, and failures are checked in the captured log. Loops clear the journal and log
 * between passes so one case cannot satisfy the next.
 */
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Screen.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "TrackingFixture.h"

namespace KozuGames::tracking {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;
using Utils::GameUtils;

class DataTrackingManagerTest : public TrackingFixture {
  protected:
    // A member rather than a local, so it already captures while the test body registers its
    // trackers; the registration messages are checked too.
    engine::LogCapture log;
};

// B is registered before A, against both the declaration order and the alphabet, so the expected
// journal can only come from the order of registration. The SDK entry follows the trackers.
TEST_F(DataTrackingManagerTest, EventsReachTrackersInRegistrationOrderThenTheSdk) {
    RecordingTracker first(journal, "A");
    OtherRecordingTracker second(journal, "B");
    hub->RegisterTracker(second);
    hub->RegisterTracker(first);
    // The label is read from storage and not passed to trackEvent, yet it must turn up in the
    // trackers' entries and in the SDK's.
    PlayerPrefs::SetString(GameUtils::kUserLabelKey, "B");

    TrackParameters atad{{"callbackInfo", "{}"}};
    TrackParameters parameters{{"ScreenWidth", "1080"}};
    hub->trackEvent("EnterGame", &parameters, &atad);

    EXPECT_EQ(journal.Who(),
              (Strings{"B.trackEvent", "A.trackEvent", "SDK.TrackEventWithParameters"}));
    for (const Journal::Entry& entry : journal.entries) {
        EXPECT_EQ(entry.eventName, "EnterGame");
        EXPECT_EQ(entry.label, "B");
        // The atad map travels as a separate argument and must not leak into the event parameters,
        // neither for the trackers nor for the SDK.
        EXPECT_EQ(entry.parameters, (TrackParameters{{"ScreenWidth", "1080"}}));
    }
    EXPECT_EQ(journal.entries[0].atad, atad);
    EXPECT_TRUE(log.Contains(LogLevel::Log,
                             "+++++++++++++++++++++trackEvent:EnterGame, "
                             "jsonParams:{\"ScreenWidth\": \"1080\"}"));
    // The registry lists class names with their namespace, again in order of registration. That
    // name is also the key by which a second tracker of the same class is refused.
    EXPECT_EQ(DataTrackingManager::RegisteredTrackerNames(),
              (Strings{"KozuGames.tracking.OtherRecordingTracker",
                       "KozuGames.tracking.RecordingTracker"}));
}

// The throwing tracker stands between two working ones. A's entry shows the calls before the
// failure, X's that it was really reached, and B's that the loop went on after the exception was
// caught.
TEST_F(DataTrackingManagerTest, AThrowingTrackerIsLoggedAndSkippedInEveryProtectedCall) {
    RecordingTracker first(journal, "A");
    ThrowingTracker broken(journal, "X");
    OtherRecordingTracker last(journal, "B");
    for (DataTracker* tracker : std::vector<DataTracker*>{&first, &broken, &last})
        hub->RegisterTracker(*tracker);
    BuildTools::AppConfig settings;
    // Without this setting trackingIOManualInit reaches no tracker, and the doManualInit case
    // below would find an empty journal.
    settings.trackingIOManualInit = true;
    DataTrackingManager::StartUp(&settings);

    const struct {
        const char* call;
        std::function<void()> run;
    } cases[] = {
        {"trackEvent", [&] { hub->trackEvent("EVENT_AD_VIEW"); }},
        {"userSet", [&] { hub->userSet(nullptr); }},
        {"login", [&] { hub->login(); }},
        {"trackLevel", [&] { hub->trackLevel("level", "3"); }},
        {"doManualInit", [&] { hub->trackingIOManualInit(); }},
    };
    for (const auto& c : cases) {
        journal.entries.clear();
        log.Clear();
        c.run();
        const std::string call = c.call;
        // The journal uses the trackers' method names, so the hub's trackingIOManualInit is
        // expected as doManualInit. For trackEvent this gives A.trackEvent, X.trackEvent,
        // B.trackEvent.
        Strings expected{"A." + call, "X." + call, "B." + call};
        // Of these five calls only trackEvent is passed on to the SDK, and as the plain TrackEvent
        // because the case gives no parameters.
        if (call == "trackEvent")
            expected.push_back("SDK.TrackEvent");
        EXPECT_EQ(journal.Who(), expected) << call;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "KozuGames.tracking.ThrowingTracker")) << call;
        // The log must carry the exception's own text beside the class name, so that a failing
        // tracker can be traced to the call that broke it.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broken " + call)) << call;
    }
}

// These two calls let the exception out to the caller, unlike login, which reaches the same
// tracker method but catches it. A caller has to be ready for the throw, and trackers registered
// after the failing one are not called.
TEST_F(DataTrackingManagerTest, LoginAndRegisterAreNotProtected) {
    RecordingTracker first(journal, "A");
    ThrowingTracker broken(journal, "X");
    OtherRecordingTracker last(journal, "B");
    for (DataTracker* tracker : std::vector<DataTracker*>{&first, &broken, &last})
        hub->RegisterTracker(*tracker);

    EXPECT_THROW(hub->trackingLogin(), std::runtime_error);
    EXPECT_THROW(hub->trackingRegister(), std::runtime_error);
    // B is missing after both calls because the exception leaves the loop at X.
    EXPECT_EQ(journal.Who(), (Strings{"A.login", "X.login", "A.register", "X.register"}));
}

TEST_F(DataTrackingManagerTest, ASecondTrackerOfAClassIsRefusedAndTheFirstKept) {
    RecordingTracker first(journal, "first");
    RecordingTracker second(journal, "second");
    hub->RegisterTracker(first);
    // Refusal is by class and not by object: the two differ in address and journal name, but share
    // the registry key. It is reported in the log only, with no exception to the caller.
    hub->RegisterTracker(second);

    EXPECT_TRUE(log.Contains(LogLevel::Log,
                             "Tracker Register Success Type =KozuGames.tracking.RecordingTracker"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Tracker [KozuGames.tracking.RecordingTracker] has been registered!"));
    hub->trackEvent("x");
    EXPECT_EQ(journal.Events("first"), Strings{"x"});
    EXPECT_TRUE(journal.Events("second").empty());
}

// Trackers are owned by their creators and the registry only refers to them, so a tracker has to
// drop out when it is destroyed. Otherwise the next event would call into a dead object.
TEST_F(DataTrackingManagerTest, ADestroyedTrackerLeavesTheRegistryEvenDuringAFanOut) {
    RecordingTracker first(journal, "A");
    hub->RegisterTracker(first);
    {
        OtherRecordingTracker gone(journal, "gone");
        // The tracker ends with this block, without any explicit call to unregister it.
        hub->RegisterTracker(gone);
    }
    EXPECT_EQ(DataTrackingManager::RegisteredTrackerNames(),
              Strings{"KozuGames.tracking.RecordingTracker"});

    // A tracker that destroys the next one while the event is handed out.
    auto next = std::make_unique<OtherRecordingTracker>(journal, "B");
    hub->RegisterTracker(*next);
    // The reset runs inside A's handling of the event, while the hub is still going through its
    // trackers. B is next in line, so the loop must notice that it has gone before calling it.
    first.onEvent = [&] { next.reset(); };
    hub->trackEvent("x");
    EXPECT_EQ(journal.Who(), (Strings{"A.trackEvent", "SDK.TrackEvent"}));

    // Its class may register again.
    OtherRecordingTracker again(journal, "C");
    // Two trackers of this class have been registered and destroyed above. The registration works
    // only because their destruction also freed the class name.
    hub->RegisterTracker(again);
    first.onEvent = nullptr;
    hub->trackEvent("y");
    EXPECT_EQ(journal.Events("C"), Strings{"y"});
}

// A null value and an empty one are kept apart for the trackers, while the SDK and the log get
// empty text in place of null.
TEST_F(DataTrackingManagerTest, NullValuesReachTheSdkAsEmptyTextAndTrackersUnchanged) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);

    TrackParameters parameters{{"position", std::nullopt}, {"numCount", "1"}};
    hub->trackEvent("CanShowReward", parameters);
    hub->trackEvent("RewardVideo_ReqeustShow");

    // Two events, each recorded by the tracker and then by the SDK: entries 0 and 1 belong to the
    // first event, 2 and 3 to the second. The assertion stops the test before the indexes below
    // could run past the end.
    ASSERT_EQ(journal.entries.size(), 4u);
    EXPECT_EQ(journal.entries[0].parameters, parameters);
    EXPECT_EQ(journal.entries[1].parameters,
              (TrackParameters{{"position", ""}, {"numCount", "1"}}));
    EXPECT_TRUE(log.Contains("jsonParams:{\"position\": \"\",\"numCount\": \"1\"}"));
    // No parameters: null for the trackers, the SDK's plain call. No label stored: "".
    EXPECT_FALSE(journal.entries[2].parameters.has_value());
    EXPECT_EQ(journal.entries[2].label, "");
    EXPECT_EQ(journal.entries[3].call, "TrackEvent");
    EXPECT_TRUE(log.Contains("trackEvent:RewardVideo_ReqeustShow, jsonParams:"));
}

// The recording tracker keeps the received text in the label field. Two calls leave just two
// entries, so userSet goes to the trackers and not to the SDK.
TEST_F(DataTrackingManagerTest, UserSetHandsTheTrackersTheJsonTextOrNull) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    TrackParameters parameters{{"level", "3"}, {"name", std::nullopt}};
    hub->userSet(&parameters);
    hub->userSet(nullptr);
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].label, "{\"level\": \"3\",\"name\": \"\"}");
    // A null map has to arrive as null, not as the text of an empty object; the recorder writes
    // this mark for it.
    EXPECT_EQ(journal.entries[1].label, "<null>");
}

// The first login is late on day 0, so day 1 begins 90 minutes later: days are UTC
// calendar dates, not periods of 24 hours. Two logins a day.
TEST_F(DataTrackingManagerTest, RetentionFiresOnUtcDaysOneTwoAndSixOnceEach) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    // The hub has to be initialised before the broadcasts below, since Init makes it subscribe to
    // the login event.
    hub->Init("", "");
    const int64_t midnight0 = 1767225600000;  // 2026-01-01 00:00 UTC
    std::vector<Strings> perDay;
    for (int day = 0; day <= 8; ++day) {
        const int64_t midnight = midnight0 + day * GameUtils::DAY_IN_MILLIS;
        // The logins fall at 00:30 and 23:00. The second one of a day must not fire that day's
        // event again.
        for (int64_t minutes : {30, 23 * 60}) {
            // Leaving out 00:30 on day 0 puts the first login at 23:00. A count by periods of 24
            // hours would still give 0 at 00:30 on day 1, where the calendar gives 1.
            if (day == 0 && minutes == 30)
                continue;
            const int64_t now = midnight + minutes * GameUtils::MINUTE_IN_MILLIS;
            // The clock function outlives this pass of the loop, so it takes its own copy of the
            // local time.
            GameUtils::SetClock([now] { return now; });
            KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
        }
        // Both logins of a day are gathered in one element, so a repeated event would show as a
        // second string.
        perDay.push_back(journal.Events("A"));
        journal.entries.clear();
    }
    EXPECT_EQ(PlayerPrefs::GetString(KozuBroadcastEvent::ADJUST_FIRST_LOGIN), "2026-01-01");
    // The index is the number of calendar days since the first login. The 3 and 7 day events count
    // the first day too: a login on January 3 is two days later and fires EVENT_RETENTION_3_DAY.
    EXPECT_EQ(perDay, (std::vector<Strings>{{},
                                            {"EVENT_RETENTION_1_DAY"},
                                            {"EVENT_RETENTION_3_DAY"},
                                            {},
                                            {},
                                            {},
                                            {"EVENT_RETENTION_7_DAY"},
                                            {},
                                            {}}));
    // Day 8 has no event, but its day count is logged all the same.
    EXPECT_TRUE(log.Contains(LogLevel::Log, "KZEVENT: days=8"));
}

TEST_F(DataTrackingManagerTest, AnUnreadableFirstLoginDateEndsTheRetentionCheck) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->Init("", "");
    // The stored date is written as 2026-01-01 elsewhere, so this form cannot be read back. The
    // error replaces the event, and the missing day count shows that the check ends before it
    // compares any days.
    PlayerPrefs::SetString(KozuBroadcastEvent::ADJUST_FIRST_LOGIN, "01/02/2026");
    KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a date: 01/02/2026"));
    EXPECT_FALSE(log.Contains("KZEVENT: days="));
}

TEST_F(DataTrackingManagerTest, RewardedVideoMilestonesFireInOrderOnceEach) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->Init("", "");
    auto remote = std::make_shared<Config::DefaultGameConfig>();
    // With the threshold at 10 the in-app event and the 10rv milestone fall on the same video,
    // which brings their order into the test.
    remote->adjustShowEventNum = 10;
    Config::GameConfigHelper::SetGameConfig(remote);

    std::vector<Strings> perVideo;
    for (int video = 1; video <= 41; ++video) {
        KozuBroadcastEvent::KZShowRewardEvent.BroadCastEvent();
        perVideo.push_back(journal.Events("A"));
        journal.entries.clear();
    }
    // Index n holds video n + 1, so index 8 is the ninth video, the last one before the first
    // milestone.
    EXPECT_EQ(perVideo[8], Strings{"EVENT_AD_VIEW"});
    EXPECT_EQ(perVideo[9], (Strings{"EVENT_AD_VIEW", "EVENT_KEY_INAPP_ACTION", "10rv"}));
    EXPECT_EQ(perVideo[10], Strings{"EVENT_AD_VIEW"});
    EXPECT_EQ(perVideo[29], (Strings{"EVENT_AD_VIEW", "30rv"}));
    EXPECT_EQ(perVideo[39], (Strings{"EVENT_AD_VIEW", "40rv"}));
    // Video 41 is past every threshold, yet only the view is reported: milestones that have fired
    // are remembered and not repeated.
    EXPECT_EQ(perVideo[40], Strings{"EVENT_AD_VIEW"});
    EXPECT_EQ(PlayerPrefs::GetInt(KozuBroadcastEvent::ADJUST_REWARD_COUNT), 41);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "KZEVENT enter show Ad"));
}

// A count carried over from earlier runs, without the remote configuration (the default
// in-app threshold of 20 holds): every milestone passed fires in the one call.
TEST_F(DataTrackingManagerTest, SeveralMilestonesCanFireInOneCall) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->Init("", "");
    // The broadcast raises the count from 44 to 45, which is past 10, 20, 30 and 40 at once.
    PlayerPrefs::SetInt(KozuBroadcastEvent::ADJUST_REWARD_COUNT, 44);
    // The stored mark says that 30rv has fired already, so it is the one milestone left out below.
    PlayerPrefs::SetInt(KozuBroadcastEvent::EVENT_30RV, 1);
    KozuBroadcastEvent::KZShowRewardEvent.BroadCastEvent();
    EXPECT_EQ(journal.Events("A"),
              (Strings{"EVENT_AD_VIEW", "EVENT_KEY_INAPP_ACTION", "10rv", "40rv"}));
}

TEST_F(DataTrackingManagerTest, ClickAndPurchaseEventsAreTracked) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->Init("", "");
    hub->Init("", "");  // a second Init does not double the subscriptions
    KozuBroadcastEvent::KZClickRewardEvent.BroadCastEvent();
    KozuBroadcastEvent::KZPurchaseEvent.BroadCastEvent();
    EXPECT_EQ(journal.Events("A"), (Strings{"EVENT_AD_CLICK", "EVENT_PURCHASE"}));
    EXPECT_TRUE(log.Contains("KZEVENT enter click Ad"));
    EXPECT_TRUE(log.Contains("KZEVENT enter purchase"));
}

TEST_F(DataTrackingManagerTest, NativeEventsAreCopiedAndMalformedOnesDroppedWithTheirLog) {
    // With no SDK attached an event leaves one journal entry instead of two, which the size checks
    // below rely on.
    hub->SetTalkingData(nullptr);  // the trackers' view only
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    const std::string full =
        R"({"eventName":"Max_Banner_Show","parameters":{"position":"main","count":3,)"
        R"("none":null},"atadInfoParameters":{"callbackInfo":"{\"a\":1}","other":"x"}})";

    hub->NativeTrackEvent(full);
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].eventName, "Max_Banner_Show");
    // Parameter values become text, so the number 3 arrives as "3", while a JSON null stays a null
    // value.
    EXPECT_EQ(journal.entries[0].parameters,
              (TrackParameters{{"position", "main"}, {"count", "3"}, {"none", std::nullopt}}));
    EXPECT_EQ(journal.entries[0].atad,
              (TrackParameters{{"callbackInfo", "{\"a\":1}"}, {"other", "x"}}));

    journal.entries.clear();
    // The same text through the iOS entry keeps only position and callbackInfo; count, none and
    // other are left behind.
    hub->IOSNativeTrackEvent(full);
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].parameters, (TrackParameters{{"position", "main"}}));
    EXPECT_EQ(journal.entries[0].atad, (TrackParameters{{"callbackInfo", "{\"a\":1}"}}));

    journal.entries.clear();
    // Parameters that are not an object do not cost the event: it is tracked as if it had none.
    hub->NativeTrackEvent(R"({"eventName":"x","parameters":[1]})");
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_FALSE(journal.entries[0].parameters.has_value());

    // The flag separates texts with nothing to track, which are dropped silently, from broken
    // ones, which are logged. The last text would be valid JSON, since leading blanks are allowed,
    // and is refused for its length alone.
    const struct {
        std::string text;
        bool logged;
    } dropped[] = {
        {"", false},
        {R"({"parameters":{"position":"main"}})", false},  // no eventName: nothing to track
        {"{\"eventName\":", true},
        {"[\"eventName\"]", true},
        {R"({"eventName":7})", true},
        {std::string(70000, ' ') + R"({"eventName":"x"})", true},
    };
    for (const auto& c : dropped) {
        journal.entries.clear();
        log.Clear();
        // Both entry points get the same text and have to agree on dropping it, each under its own
        // log message.
        hub->NativeTrackEvent(c.text);
        hub->IOSNativeTrackEvent(c.text);
        EXPECT_TRUE(journal.entries.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(log.Contains(LogLevel::Error, "JavaTrackEvent Error"), c.logged)
            << c.text.substr(0, 40);
        EXPECT_EQ(log.Contains(LogLevel::Error, "IOSrackEvent Error"), c.logged)
            << c.text.substr(0, 40);
    }
}

TEST_F(DataTrackingManagerTest, StartUpOpensTheSessionAndTheObjectReportsEnterGameAndItsEnd) {
    // The size has to be set before the object's first frame, because the EnterGame parameters are
    // taken from it.
    engine::Screen::SetSize(720, 1280);
    BuildTools::AppConfig settings;
    settings.channelID = "desktop";
    BuildTools::LocalizedConfig localized;
    localized.lang = "en";
    localized.talkingDataKey = "key-1";
    // The list holds two copies, and the first is then changed, so the languages have different
    // keys and a wrong choice would show.
    settings.localizedConfigs = {localized, localized};
    settings.localizedConfigs[0].lang = "cn";
    settings.localizedConfigs[0].talkingDataKey = "key-cn";
    DataTrackingManager::StartUp(&settings);
    EXPECT_EQ(journal.Who(), (Strings{"SDK.SessionStarted", "SDK.ExceptionReportsOn"}));
    // The expected key comes from the settings' own lookup, so the check holds whichever language
    // that lookup picks.
    EXPECT_EQ(journal.entries[0].label, settings.GetLocalizedConfig()->talkingDataKey + "/desktop");

    journal.entries.clear();
    // StartUp opens the session, but EnterGame waits for the object's start in its first frame.
    Frames(1);
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].eventName, "EnterGame");
    EXPECT_EQ(journal.entries[0].parameters,
              (TrackParameters{{"ScreenWidth", "720"}, {"ScreenHeight", "1280"}}));
    Frames(1);
    EXPECT_EQ(journal.entries.size(), 1u);  // once, when the object starts

    journal.entries.clear();
    engine::GameObject::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(journal.Who(), Strings{"SDK.SessionStoped"});
    EXPECT_TRUE(log.Contains(LogLevel::Log, "onDestroy"));
    KozuBroadcastEvent::KZClickRewardEvent.BroadCastEvent();  // no longer followed
    // The one entry is still the end of the session; a hub that kept following the broadcasts
    // would have added a click event.
    EXPECT_EQ(journal.entries.size(), 1u);
    // The screen size is shared beyond this test, so it is set again for those that follow.
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(DataTrackingManagerTest, WithoutAKeyNoSessionStarts) {
    hub->Init("", "desktop");
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(DataTrackingManagerTest, TheManualStartWaitsForTheAppSetting) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->trackingIOManualInit();  // no settings yet
    BuildTools::AppConfig settings;
    settings.trackingIOManualInit = false;
    DataTrackingManager::StartUp(&settings);
    hub->trackingIOManualInit();
    EXPECT_TRUE(journal.entries.empty());
    settings.trackingIOManualInit = true;
    // The changed setting is handed over by another StartUp, after which the same call reaches the
    // tracker.
    DataTrackingManager::StartUp(&settings);
    hub->trackingIOManualInit();
    EXPECT_EQ(journal.Who(), Strings{"A.doManualInit"});
}

// The evaluator has no tracker of its own: the failed expression reaches the journal by way of the
// hub, with the reason under "error".
TEST_F(DataTrackingManagerTest, ExpressionErrorsAreTrackedThroughTheHub) {
    RecordingTracker tracker(journal);
    hub->RegisterTracker(tracker);
    hub->Init("", "");
    EXPECT_FALSE(eval::EvalUtils::EvalExpression2("times >=", {}));
    ASSERT_EQ(journal.Events("A"), Strings{"EvalExpression2Error"});
    ASSERT_TRUE(journal.entries[0].parameters.has_value());
    EXPECT_TRUE(journal.entries[0].parameters->Has("error"));

    engine::GameObject::DestroyImmediate(hub->gameObject());
    journal.entries.clear();
    // With the hub gone the evaluation must still answer false and not fail for want of someone to
    // report to.
    EXPECT_FALSE(eval::EvalUtils::EvalExpression2("times >=", {}));
    EXPECT_TRUE(journal.entries.empty());
}

}  // namespace
}  // namespace KozuGames::tracking
