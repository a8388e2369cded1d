#include "Frameworks/KozuGames/tracking/TalkingDataStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Net/HttpClient.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "TrackingFixture.h"

namespace KozuGames::tracking {
namespace {

using Utils::GameUtils;

class TalkingDataStandInTest : public frameworks::testing::BridgeFixture {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.secretKey = "0123456789abcdef0123456789abcdef";
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        GameUtils::SetClock([] { return int64_t{1767225600000}; });
        GameUtils::SetUDID("device-1");
    }
    void TearDown() override {
        engine::HttpClient::CloseMain();
        server_.reset();
    }

    // Every body that arrived at `path`, parsed, in call order, without its call number.
    std::vector<nlohmann::json> Bodies(const std::string& path) {
        EXPECT_TRUE(engine::HttpClient::Main().WaitAll(10));
        std::vector<nlohmann::json> bodies;
        for (const devserver::ReceivedReport& report : server_->ReceivedReports(path)) {
            EXPECT_EQ(report.method, "POST");
            bodies.push_back(nlohmann::json::parse(report.body));
        }
        std::sort(bodies.begin(), bodies.end(),
                  [](const auto& a, const auto& b) { return a["seq"] < b["seq"]; });
        for (size_t i = 1; i < bodies.size(); ++i)
            EXPECT_LT(bodies[i - 1]["seq"], bodies[i]["seq"]);
        for (nlohmann::json& body : bodies)
            body.erase("seq");
        return bodies;
    }

    std::unique_ptr<devserver::Server> server_;
};

TEST_F(TalkingDataStandInTest, ASessionPostsEachCallToTheBackend) {
    TalkingDataStandIn sdk(server_->BaseUrl() + "/talkingdata/");
    sdk.TrackEvent("before");  // no session yet: nothing
    sdk.SessionStarted("key-1", "desktop");
    sdk.SetExceptionReportEnabled(true);
    sdk.TrackEvent("EVENT_AD_VIEW");
    sdk.TrackEventWithParameters("EnterGame", "B", {{"ScreenWidth", "1080"}, {"position", ""}});
    sdk.SessionStoped();
    sdk.TrackEvent("after");

    using nlohmann::json;
    const json common = {{"deviceId", "device-1"}, {"timeMs", 1767225600000}};
    auto with = [&](json body) {
        body.update(common);
        return body;
    };
    EXPECT_EQ(Bodies("/talkingdata/session"),
              (std::vector<json>{
                  with({{"call", "SessionStarted"}, {"appKey", "key-1"}, {"channelId", "desktop"}}),
                  with({{"call", "SetExceptionReportEnabled"}, {"enabled", true}}),
                  with({{"call", "SessionStoped"}})}));
    const std::vector<json> events = Bodies("/talkingdata/event");
    EXPECT_EQ(events, (std::vector<json>{
                          with({{"call", "TrackEvent"}, {"eventName", "EVENT_AD_VIEW"}}),
                          with({{"call", "TrackEventWithParameters"},
                                {"eventName", "EnterGame"},
                                {"label", "B"},
                                {"parameters", {{"ScreenWidth", "1080"}, {"position", ""}}}})}));
    // The parameters keep the caller's order on the wire.
    bool ordered = false;
    for (const auto& report : server_->ReceivedReports("/talkingdata/event"))
        ordered |= report.body.find(R"({"ScreenWidth":"1080","position":""})") != std::string::npos;
    EXPECT_TRUE(ordered);
}

TEST_F(TalkingDataStandInTest, AnEmptyKeyOrAnAddressWithoutABackendSendsNothing) {
    TalkingDataStandIn noKey(server_->BaseUrl() + "/talkingdata");
    noKey.SessionStarted("", "desktop");
    noKey.TrackEvent("x");
    EXPECT_FALSE(noKey.sessionStarted());

    // The packaged address when the game runs with --backend off.
    Config::ConfigPlaceholders::Clear();
    TalkingDataStandIn noBackend(Config::ConfigPlaceholders::Apply("${backend}/talkingdata"));
    noBackend.SessionStarted("key-1", "desktop");
    noBackend.TrackEvent("x");
    EXPECT_EQ(engine::HttpClient::Main().activeCount(), 0u);
    EXPECT_TRUE(server_->ReceivedReports().empty());
}

// The hub as the game starts it: the settings' address with the backend filled in.
TEST_F(TalkingDataStandInTest, TheHubsEventsArriveAtTheBackend) {
    Config::ConfigPlaceholders::Set("backend", server_->BaseUrl());
    BuildTools::AppConfig settings;
    settings.talkingDataUrl = "${backend}/talkingdata";
    BuildTools::LocalizedConfig localized;
    localized.talkingDataKey = "key-1";
    settings.localizedConfigs = {localized};
    DataTrackingManager::StartUp(&settings);
    DataTrackingManager::Instance()->trackEvent("CanShowReward",
                                                TrackParameters{{"canShow", std::nullopt}});
    Config::ConfigPlaceholders::Clear();

    const std::vector<nlohmann::json> events = Bodies("/talkingdata/event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["eventName"], "CanShowReward");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"canShow", ""}}));
    EXPECT_EQ(Bodies("/talkingdata/session").size(), 2u);
}

}  // namespace
}  // namespace KozuGames::tracking
