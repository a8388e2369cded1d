// The partner trackers against the real local backend: what each stand-in SDK posts is
// read back from the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/tracking/AdjustDataTracker.h"
#include "Frameworks/KozuGames/tracking/KozuReYunTracker.h"
#include "Frameworks/KozuGames/tracking/PartnerTrackers.h"
#include "Frameworks/KozuGames/tracking/ThinkingDataTracker.h"
#include "Frameworks/KozuGames/tracking/TrackingIODataTracker.h"
#include "Frameworks/KozuGames/tracking/sdk/Adjust.h"
#include "Frameworks/KozuGames/tracking/sdk/ReYunTracking.h"
#include "Frameworks/KozuGames/tracking/sdk/ThinkingDataStandIn.h"
#include "TrackingFixture.h"

namespace KozuGames::tracking {
namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using Utils::GameUtils;

constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00 UTC

// The addresses hold a ${backend} placeholder that StartServer fills in, so a server on another
// port needs no new settings. adjustTrackEvent is one flat list in which each event name is
// followed by its token.
json Settings(bool manualInit = false) {
    return {
        {"adjustKey", "adjusttoken1"},
        {"channelID", "desktop"},
        {"trackingIOKey", "reyun-key"},
        {"trackingIOManualInit", manualInit},
        {"thinkingdataKey", "td-app-id"},
        {"thinkingdataAppcode", "number2048"},
        {"thinkingdataUrl", "${backend}/thinkingdata"},
        {"trackServerUrl", "${backend}"},
        {"adjustTrackEvent", {"EnterGame", "tok_enter", "EVENT_AD_VIEW", "tok_adview"}},
    };
}

class PartnerTrackerTest : public TrackingFixture {
  protected:
    void StartServer(const std::string& attributionNetwork = "Local Campaign") {
        devserver::ServerOptions options;
        options.secretKey = "0123456789abcdef0123456789abcdef";
        options.attributionNetwork = attributionNetwork;
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // Each server gets a port of its own, so the placeholder has to follow it; otherwise later
        // requests would still go to the previous one.
        Config::ConfigPlaceholders::Set("backend", server_->BaseUrl());
    }
    void SetUp() override {
        UseSettings(Settings());
        // The clock reads nowMs at each call, so a test moves time by assigning to it.
        GameUtils::SetClock([this] { return nowMs; });
        GameUtils::SetUDID("device-1");
        Thread::MainThreadDispatcher::Instance();
        StartServer();
        Frames(1);  // the hub's first frame ("EnterGame") before anything listens
    }
    void TearDown() override {
        engine::HttpClient::CloseMain();
        server_.reset();
        Config::ConfigPlaceholders::Clear();
        sdk::Adjust::Reset();
        sdk::ReYunTracking::Reset();
        sdk::ThinkingDataStandIn::Reset();
        KozuReYunTracker::ResetAllUserInfo();
        Thread::MainThreadDispatcher::Clear();
    }

    static void UseSettings(const json& settings) {
        engine::Resources::RegisterText(BuildTools::AppConfig::kResource, settings.dump());
        // Registering the text is not enough: the settings object already read is dropped so that
        // the next access takes the new one.
        BuildTools::AppConfig::ResetInstance();
    }

    // Lets every request finish and the main thread's queue run.
    void Settle() {
        // The order matters: the answers must be in before the frame that runs their handlers on
        // the main thread. An answer that arrived after the frame would stay unhandled until
        // another one.
        ASSERT_TRUE(engine::HttpClient::Main().WaitAll(10));
        Frames(1);
    }

    std::vector<json> Bodies(const std::string& path) {
        // Callers need no Settle of their own. Note that this runs a frame, so reading reports can
        // also bring a waiting verdict to its listeners.
        Settle();
        std::vector<json> bodies;
        for (const devserver::ReceivedReport& report : server_->ReceivedReports(path))
            bodies.push_back(json::parse(report.body));
        return bodies;
    }

    // One field of every body at `path`, sorted: posts travel on parallel connections,
    // so they may arrive in any order.
    std::vector<std::string> Field(const std::string& path, const std::string& field) {
        std::vector<std::string> values;
        // A body that lacks the field throws and fails the test, where a plain lookup could pass
        // unnoticed.
        for (const json& body : Bodies(path))
            values.push_back(body.at(field).get<std::string>());
        std::sort(values.begin(), values.end());
        return values;
    }

    // The judgement events the hub fanned out, as "organic/seconds".
    std::vector<std::string> Judgements() const {
        std::vector<std::string> seen;
        for (const Journal::Entry& entry : journal.entries) {
            if (entry.who == "A" && entry.eventName == "AdjustOrganicJudgement")
                seen.push_back(**entry.parameters->Find("organic") + "/" +
                               **entry.parameters->Find("seconds"));
        }
        return seen;
    }

    int64_t nowMs = kStartMs;
    std::unique_ptr<devserver::Server> server_;
};

TEST_F(PartnerTrackerTest, EachPartnerSendsExactlyTheNamesItsTableMaps) {
    PartnerTrackers::BeforeFirstScene();
    PartnerTrackers::AfterFirstScene();
    // Registered after the partners have started, so the journal begins with the events sent below
    // and lacks the activation event.
    RecordingTracker other(journal);
    hub->RegisterTracker(other);

    hub->trackEvent("EnterGame", TrackParameters{{"ScreenWidth", "540"}, {"note", std::nullopt}});
    hub->trackEvent("EVENT_AD_VIEW");
    hub->trackEvent("Uparpu_Banner_Show");
    hub->trackEvent("NotInAnyTable");

    // Only the two names in the adjustTrackEvent list have tokens; the banner event and the
    // unknown name cause no post here.
    EXPECT_EQ(Field("/adjust/event", "event_token"),
              (std::vector<std::string>{"tok_adview", "tok_enter"}));
    for (const json& body : Bodies("/adjust/event")) {
        EXPECT_EQ(body["session_partner_params"], json({{"deviceudid", "device-1"}}));
        // A parameter without a value is dropped, as the SDK does.
        if (body["event_token"] == "tok_enter") {
            EXPECT_EQ(body["partner_params"], json({{"ScreenWidth", "540"}}));
        }
    }
    // APP_Open stands for EnterGame and AD_Show_BANNER for Uparpu_Banner_Show. APP_Active belongs
    // to the activation during start-up, not to a call made here.
    EXPECT_EQ(Field("/thinkingdata/track", "event_name"),
              (std::vector<std::string>{"AD_Show_BANNER", "APP_Active", "APP_Open"}));
    // TrackingIO forwards no events: the ReYun SDK heard only its start.
    EXPECT_EQ(server_->ReceivedReports("/reyun/event").size(), 0u);
    EXPECT_EQ(server_->ReceivedReports("/reyun/init").size(), 1u);
    // Unmapped names still reach the other trackers (the judgement came with the answer).
    EXPECT_EQ(journal.Events("A"),
              (std::vector<std::string>{"EnterGame", "EVENT_AD_VIEW", "Uparpu_Banner_Show",
                                        "NotInAnyTable", "AdjustOrganicJudgement"}));
    EXPECT_EQ(DataTrackingManager::RegisteredTrackerNames().size(), 4u);
}

TEST_F(PartnerTrackerTest, AdRevenueReachesTheAttributionStandIn) {
    AdjustDataTracker* adjust = AdjustDataTracker::Instance();
    adjust->init(std::nullopt);
    ad::AdDetailInfo info;
    info.AdFormat = ad::AdType::REWARDED;
    info.NetworkName = "AppLovin";
    info.CreativeIdentifier = "creative-7";
    info.NetworkPlacement = "placement-3";
    info.Placement = "revive";
    info.Revenue = 0.0125;
    adjust->trackAdRevenue(info);

    const std::vector<json> revenue = Bodies("/adjust/ad_revenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue[0]["revenue"], 0.0125);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(revenue[0]["ad_revenue_network"], "AppLovin");
    // The unit is filled from CreativeIdentifier and the placement from NetworkPlacement; the
    // game's own Placement, "revive", is not what is sent as the placement.
    EXPECT_EQ(revenue[0]["ad_revenue_unit"], "creative-7");
    EXPECT_EQ(revenue[0]["ad_revenue_placement"], "placement-3");
    EXPECT_TRUE(log.Contains(
        "***************revenue=0.0125network=AppLovinunit=creative-7placement=placement-3"));
}

// The backend's setting decides the verdict; the judgement's seconds round halves to even.
TEST_F(PartnerTrackerTest, InstallStatusFollowsTheBackendSetting) {
    // answerAfterMs is the clock's advance between init and the handling of the answer. 2500 ms is
    // 2.5 s and gives 2, 3500 ms is 3.5 s and gives 4; rounding halves up would have made the
    // first one 3.
    struct Case {
        const char* network;
        bool organic;
        int64_t answerAfterMs;
        const char* judgement;
    };
    for (const Case& c :
         {Case{"Organic", true, 2500, "true/2"}, Case{"Local Campaign", false, 3500, "false/4"}}) {
        SCOPED_TRACE(c.network);
        StartServer(c.network);
        // The stored verdict of the previous round must go, as a known one is answered at once and
        // the wait could not be seen.
        PlayerPrefs::DeleteAll();
        sdk::Adjust::Reset();
        journal.entries.clear();
        RecordingTracker other(journal);
        hub->RegisterTracker(other);
        nowMs = kStartMs;
        AdjustDataTracker* adjust = AdjustDataTracker::Instance();
        adjust->init(std::nullopt);

        std::vector<bool> answers;
        adjust->GetInstallStatus([&](bool organic) { answers.push_back(organic); });
        EXPECT_TRUE(answers.empty());  // not known yet: the caller waits
        // The clock moves before Settle because the answer is handled in Settle's frame, and that
        // is when the seconds are worked out.
        nowMs = kStartMs + c.answerAfterMs;
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{c.organic});
        EXPECT_EQ(AdjustDataTracker::AdjustAttributionNetWork(), c.network);
        EXPECT_EQ(Judgements(), std::vector<std::string>{c.judgement});

        // Known now: answered at once, on the caller's thread.
        bool now = !c.organic;
        // The variable starts with the opposite value, so the check holds only if the callback has
        // run by the time the call returns.
        adjust->GetInstallStatus([&](bool organic) { now = organic; });
        EXPECT_EQ(now, c.organic);
        // The second question was answered from what is known, without asking the server again.
        EXPECT_EQ(server_->ReceivedReports("/adjust/attribution").size(), 1u);
    }
}

TEST_F(PartnerTrackerTest, ALaterAttributionChangeAnswersAgainButIsReportedOnce) {
    RecordingTracker other(journal);
    hub->RegisterTracker(other);
    AdjustDataTracker* adjust = AdjustDataTracker::Instance();
    std::vector<bool> answers;
    adjust->GetInstallStatus([&](bool organic) { answers.push_back(organic); });
    // The SDK calls back from its own thread.
    std::thread([] { AdjustDataTracker::OnAttributionChanged("Organic"); }).join();
    EXPECT_TRUE(answers.empty());  // handled on the main thread only
    // This frame runs the queued change; until then the SDK's thread has merely handed it over.
    Frames(1);
    std::thread([] { AdjustDataTracker::OnAttributionChanged("Facebook Installs"); }).join();
    Frames(1);
    // A waiting callback stays registered after its first answer and hears the changed verdict
    // too.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    ASSERT_EQ(Judgements().size(), 1u);
    // The hub's event keeps the first verdict, while isOrganic below follows the latest. The
    // seconds are left out of the comparison.
    EXPECT_EQ(Judgements()[0].substr(0, 5), "true/");
    EXPECT_FALSE(AdjustDataTracker::isOrganic());
    EXPECT_TRUE(log.Contains("Adjust 自然量判断Facebook Installs:False"));
}

TEST_F(PartnerTrackerTest, TheVerdictArrivesOnceTheBackendIsBackUp) {
    StartServer("Organic");
    const std::string address = server_->BaseUrl();
    // The server was started just to obtain a valid address, and is now removed so that the first
    // request finds nobody there.
    server_.reset();  // down when the SDK starts
    Config::ConfigPlaceholders::Set("backend", address);
    AdjustDataTracker* adjust = AdjustDataTracker::Instance();
    adjust->init(std::nullopt);
    std::vector<bool> answers;
    adjust->GetInstallStatus([&](bool organic) { answers.push_back(organic); });
    // Waits for the request to fail, so that an empty list means no verdict and not one still on
    // its way.
    Settle();
    EXPECT_TRUE(answers.empty());

    StartServer("Organic");  // up again, elsewhere
    // Up to four rounds of 60 frames let the SDK try again. The loop ends with the first answer,
    // and the comparison after it also rules out a second one.
    for (int second = 0; second < 4 && answers.empty(); ++second) {
        Frames(60);
        Settle();
    }
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PartnerTrackerTest, InManualInitModeTheSdkWaitsForTheStoredFlagOrTheHub) {
    UseSettings(Settings(/*manualInit=*/true));
    AdjustDataTracker::Instance()->init(std::nullopt);
    TrackingIODataTracker::Instance()->init("");
    hub->RegisterTracker(*AdjustDataTracker::Instance());
    hub->trackEvent("EnterGame");  // dropped by the SDK, which has not started
    // Each read settles first, so an empty list means that nothing was sent, not that it is still
    // travelling.
    EXPECT_TRUE(Bodies("/adjust/session").empty());
    EXPECT_TRUE(Bodies("/adjust/event").empty());
    EXPECT_TRUE(Bodies("/reyun/init").empty());

    AdjustDataTracker::Instance()->doManualInit(true);
    // The session is the sole report of the start; the EnterGame from before it is not checked
    // again here.
    EXPECT_EQ(Bodies("/adjust/session").size(), 1u);
    EXPECT_TRUE(log.Contains("Adjust Init start manual:True"));

    // A later run with the stored flag starts at once.
    sdk::Adjust::Reset();
    PlayerPrefs::SetInt(GameUtils::CommonUtils_TRACKIO, 1);
    AdjustDataTracker::Instance()->init(std::nullopt);
    // The server still holds the session of the manual start, so two in all means that init sent
    // one by itself.
    EXPECT_EQ(Bodies("/adjust/session").size(), 2u);
    EXPECT_TRUE(log.Contains("Adjust Init start manual:False"));
}

TEST_F(PartnerTrackerTest, ThinkingDataPayloadsByKindOfEvent) {
    PlayerPrefs::SetString(GameUtils::CommonUtils_UserType, "A");
    // The appID in this stored text comes back as topon_appid in the impression's properties.
    PlayerPrefs::SetString(ThinkingDataTracker::kAdConfigKey,
                           R"({"adID":"max","appID":"topon-9"})");
    ThinkingDataTracker* tracker = ThinkingDataTracker::Instance();
    tracker->init(std::nullopt);
    const TrackParameters usd{
        {"callbackInfo", R"({"network_firm_id":6,"adsource_index":2,"publisher_revenue":0.01,)"
                         R"("currency":"USD","precision":"exact","id":"imp-1"})"}};
    const TrackParameters cny{{"callbackInfo", R"({"publisher_revenue":0.01,"currency":"CNY"})"}};
    const TrackParameters broken{{"callbackInfo", R"({"publisher_revenue":"lots"})"}};
    // Each call is read back before the next, so the bodies come in call order.
    std::vector<json> sent;
    // Sends one event and waits for it, so the last body is the new one. The size check also shows
    // that each call posts exactly one report and that init posted none here.
    auto track = [&](const char* name, auto... rest) {
        tracker->trackEvent(name, rest...);
        const std::vector<json> bodies = Bodies("/thinkingdata/track");
        ASSERT_EQ(bodies.size(), sent.size() + 1);
        sent.push_back(bodies.back());
    };
    // Impression data goes in as the last argument, whereas an event's own parameters take the
    // place before it, as in the Withdraw calls.
    track("Uparpu_RewardedVideo_Show", std::nullopt, nullptr, &usd);
    track("Uparpu_Interstitial_Show", std::nullopt, nullptr, &cny);
    track("Uparpu_Banner_Show", std::nullopt, nullptr, &broken);
    const TrackParameters amount{{"withdrawalAmount", "1.5"}};
    const TrackParameters badAmount{{"withdrawalAmount", "a lot"}};
    const TrackParameters level{{"level", "3"}, {"mode", std::nullopt}};
    track("Withdraw", std::nullopt, &amount);
    track("Withdraw", std::nullopt, &badAmount);
    track("Level_Start", std::nullopt, &level);
    track("EnterGame", std::nullopt, &level);  // not a parameters event

    ASSERT_EQ(sent.size(), 7u);
    // These two fields are there whatever the kind of event, even when its properties could not be
    // built. The distinct id joins the app code and the Android id with '@'.
    for (const json& body : sent) {
        EXPECT_EQ(body["app_id"], "td-app-id");
        EXPECT_EQ(body["distinct_id"], "number2048@" + android::GamePlugin::GetAndroidID());
    }
    const json& first = sent[0]["properties"];
    // 0.01 USD times 7 is 0.07, times 100 is 7.0. The log line checked at the end shows the 0.07
    // in between.
    EXPECT_EQ(first["publisher_revenue"], 7.0);  // dollars at 7, in hundredths
    EXPECT_EQ(first["network_firm_id"], 6);
    EXPECT_EQ(first["adsource_index"], 2);
    EXPECT_EQ(first["id"], "imp-1");
    EXPECT_EQ(first["userType"], "A");
    EXPECT_EQ(first["appcode"], "number2048");
    EXPECT_EQ(first["topon_appid"], "topon-9");
    EXPECT_EQ(first["first_active_time"], PlayerPrefs::GetString("First_Active_Time", ""));
    EXPECT_FALSE(first["format_first_active_time"].get<std::string>().empty());
    // An amount in CNY skips the factor of 7: 0.01 times 100 is 1.0.
    EXPECT_EQ(sent[1]["properties"]["publisher_revenue"], 1.0);
    EXPECT_EQ(sent[2]["properties"], "");  // an unreadable impression: the empty text
    // The amount is sent as a number, with the original text beside it. A text that is no number
    // makes the whole properties value empty, as the next call shows.
    EXPECT_EQ(sent[3]["properties"]["withdrawalAmount"], 1.5);
    EXPECT_EQ(sent[3]["properties"]["withdrawalAmountString"], "1.5");
    EXPECT_EQ(sent[4]["properties"], "");
    EXPECT_TRUE(log.Contains("=======withdrawalAmount========Error"));
    EXPECT_EQ(sent[5]["properties"]["level"], "3");
    // A parameter without a value stays as null here, unlike in the Adjust events, where it is
    // dropped.
    EXPECT_TRUE(sent[5]["properties"]["mode"].is_null());
    // The given parameters are ignored for EnterGame, but the common properties are still added.
    EXPECT_FALSE(sent[6]["properties"].contains("level"));
    EXPECT_EQ(sent[6]["properties"]["userType"], "A");
    EXPECT_TRUE(log.Contains("ThinkingDataTracker: currency==USD==0.07"));
}

TEST_F(PartnerTrackerTest, ThinkingDataActivationIsOnceAndTheRemoteSwitchStopsEvents) {
    ThinkingDataTracker* tracker = ThinkingDataTracker::Instance();
    hub->RegisterTracker(*tracker);
    RecordingTracker other(journal);
    hub->RegisterTracker(other);
    tracker->init(std::nullopt);
    ThinkingDataTracker::appActive();
    ThinkingDataTracker::appActive();
    // The activation goes through the hub, so the other trackers hear it too, and the second call
    // adds nothing.
    EXPECT_EQ(journal.Events("A"), std::vector<std::string>{"APP_Active"});

    auto remote = std::make_shared<Config::DefaultGameConfig>();
    remote->openThinkingDataTracker = false;
    Config::GameConfigHelper::SetGameConfig(remote);
    hub->trackEvent("EnterGame");
    EXPECT_EQ(Field("/thinkingdata/track", "event_name"), std::vector<std::string>{"APP_Active"});
    // The configuration object is shared, so changing it takes effect without setting it again.
    // The tracker asks for the switch at each event, and the EnterGame from the closed time is not
    // sent afterwards.
    remote->openThinkingDataTracker = true;
    hub->trackEvent("EnterGame");
    EXPECT_EQ(Field("/thinkingdata/track", "event_name"),
              (std::vector<std::string>{"APP_Active", "APP_Open"}));
}

// Adds the mirrored ReYun calls to the partner fixture. They arrive as GET requests whose content
// is in the query, so the tests compare query texts and not JSON bodies.
class ReYunMirrorTest : public PartnerTrackerTest {
  protected:
    // The mirrors that reached the track server, as their queries.
    std::vector<std::string> Queries() {
        Settle();
        std::vector<std::string> queries;
        for (const devserver::ReceivedReport& report : server_->ReceivedReports("/track/event/")) {
            EXPECT_EQ(report.method, "GET");
            queries.push_back(report.query);
        }
        // They may arrive in any order; "eventId=1xx" first sorts them by event.
        std::sort(queries.begin(), queries.end());
        return queries;
    }
    // Takes the address of the server running now. Calling it again replaces the whole
    // configuration, which is how a test switches the block off and on.
    void UseRemoteBlock(bool open) {
        auto remote = std::make_shared<Config::DefaultGameConfig>();
        remote->trackIoConfig.OpenKozuReYunTracker = open;
        remote->trackIoConfig.KozuReYunTrackerUrl = server_->BaseUrl();
        Config::GameConfigHelper::SetGameConfig(remote);
    }
};

TEST_F(ReYunMirrorTest, EveryCallIsMirroredWithTheDeviceFieldsAndItsPairs) {
    UseRemoteBlock(true);
    KozuReYunTracker* reyun = KozuReYunTracker::Instance();
    reyun->init("reyun-key", "desktop");
    reyun->setEvent("level up&more");
    reyun->setryzf("t-1", "alipay", "red", 1.5f);
    reyun->setTrackAdShow("max", "unit 1", true);

    const std::vector<std::string> queries = Queries();
    // Four calls, four mirrors. Sorting puts init, event 100, first and setEvent, 103, second.
    ASSERT_EQ(queries.size(), 4u);
    std::vector<std::string> keys;
    std::string_view rest = queries[0];
    while (!rest.empty()) {
        std::string_view pair = rest.substr(0, rest.find('&'));
        keys.emplace_back(pair.substr(0, pair.find('=')));
        // The last pair has no '&' after it, so its length plus one would pass the end of the
        // view; the smaller value keeps the removal within bounds.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"eventId", "device", "OaidOrIdfv", "AndroidIdOrIdfa",
                                              "operatingSystem", "version", "internet",
                                              "currentTimeMillis", "gamePackage", "deviceUDID",
                                              "channel", "IMEI", "appkey", "userAgent", "geo",
                                              "deviceModel", "trackingIOKey", "ChannelID"}));
    EXPECT_TRUE(queries[0].starts_with("eventId=100&device=android&"));
    // The call's own pairs follow the device fields, which is why the checks below look at the end
    // of each query.
    EXPECT_TRUE(queries[0].ends_with("&trackingIOKey=reyun-key&ChannelID=desktop"));
    EXPECT_TRUE(queries[1].starts_with("eventId=103&"));
    // A value with '&' or a space keeps its meaning on the wire.
    EXPECT_TRUE(queries[1].ends_with("&eventName=level%20up%26more"));
    EXPECT_TRUE(queries[2].ends_with("&ryTID=t-1&ryzfType=alipay&hbType=red&hbAmount=1.5"));
    EXPECT_TRUE(queries[3].ends_with("&adPlatform=max&adId=unit%201&playSuccess=True"));
    EXPECT_EQ(server_->ReceivedReports("/reyun/init").size(), 1u);
    EXPECT_EQ(server_->ReceivedReports("/reyun/payment").size(), 1u);
    // The key is a setting: the log shows the query without it.
    EXPECT_FALSE(log.Contains("reyun-key"));
}

TEST_F(ReYunMirrorTest, AnOddPairCountSendsOnlyTheEventId) {
    UseRemoteBlock(true);
    // Three values make one pair and a lone name. The complete pair is dropped along with it, and
    // so are the device fields, leaving the event id alone in the query.
    KozuReYunTracker::Instance()->trackEvent(KozuReYunTracker::EventId::setEvent,
                                             {"eventName", "a", "orphan"});
    EXPECT_EQ(Queries(), std::vector<std::string>{"eventId=103"});
    EXPECT_TRUE(log.Contains("热云追踪参数长度必须是偶数!setEvent"));
}

TEST_F(ReYunMirrorTest, TheStoredSwitchAndTheRemoteBlockGateTheMirror) {
    KozuReYunTracker* reyun = KozuReYunTracker::Instance();
    // No remote configuration and no stored switch: nothing.
    reyun->init("reyun-key", "desktop");
    EXPECT_TRUE(Queries().empty());

    // A stored switch from an earlier run lets only the init event through.
    PlayerPrefs::SetInt(KozuReYunTracker::switchKey, 1);
    // Stored in the same form in which a run leaves it, with the placeholder, so the address is
    // filled in when it is used.
    PlayerPrefs::SetString(KozuReYunTracker::urlKey, "${backend}");
    reyun->setEvent("early");
    reyun->init("reyun-key", "desktop");
    // One query from two calls: setEvent came without a remote configuration and was held back,
    // while init passed on the stored switch.
    ASSERT_EQ(Queries().size(), 1u);

    // The block switched off is stored and stops every call.
    UseRemoteBlock(false);
    // With the block closed this init sends nothing, but it does store the switch as 0 for a later
    // run.
    reyun->init("reyun-key", "desktop");
    EXPECT_EQ(PlayerPrefs::GetInt(KozuReYunTracker::switchKey, -1), 0);
    UseRemoteBlock(true);
    reyun->setEvent("late");
    // The init sent on the stored switch and "late" make two. No further init was needed after the
    // block opened, as the remote configuration now decides.
    EXPECT_EQ(Queries().size(), 2u);
    // Kept with its placeholder, so a later run's backend on another port is reached.
    EXPECT_EQ(PlayerPrefs::GetString(KozuReYunTracker::urlKey, ""), "${backend}");
    // The placeholder is replaced on reading, which gives the address of the current server.
    EXPECT_EQ(KozuReYunTracker::TrackUrl(), server_->BaseUrl());
}

}  // namespace
}  // namespace KozuGames::tracking
