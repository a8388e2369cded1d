// The whole catalogue against the local reward server on a loopback port. A recording hop in
// front of it keeps each request as it went over the wire, so every exchange checks the
// request's URL, headers and body (members, order, values) as well as the reply parsed into
// its class and handed to its handler by the per-frame pump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "RecordingServer.h"
#include "RedPacketCumulative/Melon/CGMassage/CGCheckRedPacket.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGamePass.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGameProcess.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInitModel.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInstallReferrer.h"
#include "RedPacketCumulative/Melon/CGMassage/CGLogin.h"
#include "RedPacketCumulative/Melon/CGMassage/CGReceive.h"
#include "RedPacketCumulative/Melon/CGMassage/CGScratchCard.h"
#include "RedPacketCumulative/Melon/CGMassage/CGSlots.h"
#include "RedPacketCumulative/Melon/CGMassage/CGStartWithdraw.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWakeUp.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWatchAd.h"
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/Melon/GCMessage/GCScratchCard.h"
#include "RedPacketCumulative/Melon/GCMessage/GCSlots.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWatchAd.h"
#include "TransportFixture.h"

namespace redpacket::test {
namespace {

using namespace RedPacketCumulative;

// Lists the two address headers as well, so that comparing the order found with just the first
// four names also fails when an address header is sent.
const std::vector<std::string> kTransportHeaders = {"gamePackage", "deviceudid", "apiver",
                                                    "timestamp",   "X-Real-IP",  "X-Forwarded-For"};

class ServerConversationTest : public TransportFixture {
  protected:
    void SetUp() override {
        TransportFixture::SetUp();
        devserver::ServerOptions options;
        options.secretKey = kKey;
        options.seed = 7;
        options.workerThreads = 4;
        options.clockMs = [this] { return clock_.load(); };
        // The conversation, not the pace of play: merges here come as fast as frames run.
        options.limits = devserver::ServerLimits::Unlimited();
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        proxy_ = std::make_unique<RecordingServer>(RecordingServer::ForwardTo(server_->port()));
        ledger_ = StartLedger(proxy_->BaseUrl());
    }

    void TearDown() override {
        // The proxy forwards to server_, so it stops first. Both are gone before the base class
        // removes the scene and the clock.
        proxy_.reset();
        server_.reset();
        TransportFixture::TearDown();
    }

    // Sends `request`, runs frames until its reply reached the handler, and checks what went
    // over the wire: "//" + path, the transport headers in order, and a body that unseals to
    // `userID`, `time` (= the timestamp header) and then exactly `ownFields`, in order.
    template <class Reply>
    Reply Exchange(std::shared_ptr<CGBase> request, const std::vector<std::string>& ownFields) {
        // The two callbacks write into these locals by reference, so they may only run while this
        // call is active.
        std::optional<Reply> reply;
        bool failed = false;
        // Counting before the send lets the check below show that this call caused exactly one
        // request, with no repeat.
        const size_t sentBefore = proxy_->Requests().size();
        request->SendMessage(5000)
            .AddMessageEvent(TypedHandler<Reply>([&reply](Reply& received) { reply = received; }))
            .AddErrorAction([&failed] { failed = true; });
        // 6000 frames with a 2 ms sleep each last at least 12 seconds, longer than the 5000 ms
        // timeout, so a request that times out ends the wait through `failed`.
        EXPECT_TRUE(TickUntil([&] { return reply || failed; })) << request->path;
        EXPECT_FALSE(failed) << request->path;
        // The handler refers to `reply`, which dies on return. Left registered, it would write to
        // a dead local when another reply of the same type arrived.
        ledger_->RemoveMessageEvent(request->GetReceiveType());

        std::vector<RecordedRequest> sent = proxy_->Requests();
        EXPECT_EQ(sent.size(), sentBefore + 1);
        // EXPECT does not stop the function, so this condition keeps back() from being called on
        // an empty list or from picking an earlier request.
        if (sent.size() == sentBefore + 1)
            CheckWire(sent.back(), *request, ownFields);
        // After a failure the caller gets a default reply and continues; the failure is already
        // recorded above.
        return reply.value_or(Reply{});
    }

    // Sends a request whose reply has no body and runs frames until its routine ended.
    void SendWithoutReply(std::shared_ptr<CGBase> request,
                          const std::vector<std::string>& ownFields) {
        bool failed = false;
        request->SendMessage(5000).AddErrorAction([&failed] { failed = true; });
        // With no reply there is no handler to wait for, so the end of the send routine is the
        // signal. `failed` then tells a normal end from an error.
        EXPECT_TRUE(TickUntil([this] { return SendsFinished(); }));
        EXPECT_FALSE(failed);
        Tick();
        EXPECT_FALSE(NetworkManager::HasBufferedMessage());
        CheckWire(proxy_->Requests().back(), *request, ownFields);
    }

    // Pass the very object that was sent, because its timestamp is compared with the wire.
    // CGBase::UserId() must also still be the id used for the send.
    nlohmann::ordered_json CheckWire(const RecordedRequest& wire, const CGBase& request,
                                     const std::vector<std::string>& ownFields) {
        EXPECT_EQ(wire.method, "POST");
        // The path brings its own leading slash: "/d/slot" becomes the target "//d/slot".
        EXPECT_EQ(wire.target, "/" + request.path);
        // Equality with four names also proves that both address headers are absent, as the
        // fixture switches the address test off.
        EXPECT_EQ(wire.OrderOf(kTransportHeaders),
                  (std::vector<std::string>{"gamePackage", "deviceudid", "apiver", "timestamp"}));
        EXPECT_EQ(*wire.Header("gamePackage"), ledger_->GetFakerPackName());
        EXPECT_EQ(*wire.Header("deviceudid"), KozuGames::Utils::GameUtils::GetUDID());
        EXPECT_EQ(*wire.Header("apiver"), "2.0");
        const std::string timestamp = *wire.Header("timestamp");
        EXPECT_EQ(timestamp, request.timestamp());
        // Milliseconds since 1970 have 13 digits at the fixture's start time, 1767225600000; a
        // value in seconds would have 10.
        EXPECT_EQ(timestamp.size(), 13u);

        // The timestamp is part of the key, so it has to come from the header: the copy inside the
        // body is readable only after unsealing.
        UnsealResult body = MessageSeal::Unseal(wire.body, kKey, timestamp);
        EXPECT_TRUE(body.ok) << body.error;
        // The JSON must be compact. A space inside a value would fail here too, so test data for
        // these messages must not contain one.
        EXPECT_EQ(body.payload.find_first_of(" \n"), std::string::npos) << body.payload;
        // ordered_json keeps the members in the order they were sent; plain nlohmann::json would
        // sort them by name and hide a wrong order.
        auto json = nlohmann::ordered_json::parse(body.payload);
        std::vector<std::string> members;
        for (auto it = json.begin(); it != json.end(); ++it)
            members.push_back(it.key());
        std::vector<std::string> expected = {"userID", "time"};
        expected.insert(expected.end(), ownFields.begin(), ownFields.end());
        EXPECT_EQ(members, expected) << body.payload;
        EXPECT_EQ(json["userID"].get<int64_t>(), CGBase::UserId());
        // `time` travels as a JSON number but the header is text, so the number is converted
        // before comparing.
        EXPECT_EQ(std::to_string(json["time"].get<int64_t>()), timestamp);
        return json;
    }

    // Members are destroyed in reverse order, so declaring server_ before proxy_ keeps the
    // forwarding target alive longer than the proxy.
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<RecordingServer> proxy_;
    // Not owned: it is the RedEnvelopeManager instance, and stays null until SetUp has started the
    // transport.
    RedEnvelopeManager* ledger_ = nullptr;
};

TEST_F(ServerConversationTest, EveryMessageOfTheCatalogue) {
    std::vector<std::string> tips;
    RedEnvelopeManager::screen.showTips = [&tips](const std::string& text) { tips.push_back(text); };

    // Country templates, before anyone logged in.
    GCInitModel country = Exchange<GCInitModel>(std::make_shared<CGInitModel>(4, 0),
                                                {"operateType", "language", "gamePackage"});
    EXPECT_EQ(country.operateType, 4);
    EXPECT_FALSE(country.countryPage.empty());
    EXPECT_TRUE(country.HasField("countryIdByIp"));
    EXPECT_FALSE(country.HasField("dSlotTemplate"));

    GCLogin login = Exchange<GCLogin>(
        std::make_shared<CGLogin>(),
        {"device", "deviceidfa", "appversion", "deviceudid", "gamePackage", "realGamePackage",
         "language", "oldUserId", "channelId", "IMEI", "OAID", "Android_id", "InstallReferrer"});
    ASSERT_GT(login.id, 0);
    EXPECT_TRUE(login.firstLogin);
    EXPECT_EQ(login.firstMaxReward.size(), 2u);
    CGBase::SetUserId(login.id);

    GCInitModel templates =
        Exchange<GCInitModel>(std::make_shared<CGInitModel>(login.language, login.gamePackage),
                              {"operateType", "language", "gamePackage"});
    EXPECT_EQ(templates.operateType, 0);
    ASSERT_GT(templates.dSlotTemplate.size(), static_cast<size_t>(login.totalSlotCount));
    EXPECT_FALSE(templates.dCashTemplate.empty());
    EXPECT_FALSE(templates.scratchInfoTemplate.empty());

    // Merges up to the first spin, one of them earning melon.
    const int needed = templates.dSlotTemplate[login.totalSlotCount].condition;
    GCGameProcess progress;
    for (int merge = login.slotConditionProgress; merge < needed - 1; ++merge)
        progress = Exchange<GCGameProcess>(std::make_shared<CGGameProcess>(2), {"operateType"});
    GCGameProcess melon =
        Exchange<GCGameProcess>(std::make_shared<CGGameProcess>(1), {"operateType"});
    EXPECT_EQ(melon.slotConditionProgress, needed);
    EXPECT_GT(melon.currentGold, login.currentGold);

    GCSlots slots = Exchange<GCSlots>(std::make_shared<CGSlots>(), {});
    EXPECT_EQ(slots.totalSlotCount, login.totalSlotCount + 1);
    EXPECT_EQ(slots.slotConditionProgress, 0);
    EXPECT_TRUE(slots.resultIconId >= 1 && slots.resultIconId <= 3) << slots.resultIconId;

    GCCheckRedPacket red = Exchange<GCCheckRedPacket>(std::make_shared<CGCheckRedPacket>(), {});
    EXPECT_GT(red.currentMoney(), 0.0f);
    EXPECT_FALSE(red.redMoney.empty());

    GCScratchCard card =
        Exchange<GCScratchCard>(std::make_shared<CGScratchCard>(1), {"scratchGroupId"});
    EXPECT_EQ(card.scratchGroupId, 1);
    EXPECT_FALSE(card.goodIconIdList.empty());

    GCReceive received =
        Exchange<GCReceive>(std::make_shared<CGReceive>(4, 1, 0, card.cardType),
                            {"receiveType", "scratchGroupId", "onlineRewardTime", "cardType"});
    EXPECT_EQ(received.receiveType, 4);
    EXPECT_EQ(received.scratchGroupId, 1);
    EXPECT_EQ(received.scratchesSurplusArray.size(), templates.scratchInfoTemplate.size());

    GCWatchAd offlineVideo =
        Exchange<GCWatchAd>(std::make_shared<CGWatchAd>(1, 0), {"adType", "scratchGroupId"});
    EXPECT_EQ(offlineVideo.adType, 1);
    EXPECT_EQ(offlineVideo.addOfflineTimeAdSurplusNum, login.addOfflineTimeAdSurplusNum - 1);
    EXPECT_TRUE(offlineVideo.HasField("scratchesRestoreAdSurplusArray"));

    GCWakeUp wakeUp = Exchange<GCWakeUp>(std::make_shared<CGWakeUp>(), {});
    EXPECT_TRUE(wakeUp.HasField("scratchesDownTimeArray"));
    EXPECT_TRUE(wakeUp.HasField("surplusOfflineUseTime"));
    EXPECT_TRUE(tips.empty());

    // A fresh player cannot withdraw yet: the server answers with a tip, no handler runs.
    bool withdrawHandled = false;
    auto withdraw = std::make_shared<CGStartWithdraw>();
    withdraw->SendMessage(5000).AddMessageEvent(
        MessageHandler([&withdrawHandled](GCBase&) { withdrawHandled = true; }));
    EXPECT_TRUE(TickUntil([&] { return !tips.empty(); }));
    EXPECT_EQ(tips, std::vector<std::string>{"Not enough cash to withdraw yet"});
    EXPECT_FALSE(withdrawHandled);
    CheckWire(proxy_->Requests().back(), *withdraw, {});

    // Messages without a reply record get an empty body: nothing is queued.
    engine::PlayerPrefs::SetString(CGInstallReferrer::INSTALL_REFERRER_KEY, "utm_source=test");
    auto referrer = std::make_shared<CGInstallReferrer>();
    SendWithoutReply(referrer, {"InstallReferrer"});
    EXPECT_EQ(referrer->InstallReferrer, "utm_source=test");
    SendWithoutReply(std::make_shared<CGGamePass>(), {});
}

TEST_F(ServerConversationTest, RepliesOfOneFrameAreSpreadOverFramesToTheLastHandler) {
    GCLogin login = Exchange<GCLogin>(
        std::make_shared<CGLogin>(),
        {"device", "deviceidfa", "appversion", "deviceudid", "gamePackage", "realGamePackage",
         "language", "oldUserId", "channelId", "IMEI", "OAID", "Android_id", "InstallReferrer"});
    CGBase::SetUserId(login.id);

    // Two progress requests in one frame share a reply type: the later registration wins.
    std::vector<std::string> calls;
    // Holds the frame number of each handled reply, from both reply types together.
    std::vector<int> frames;
    // This handler records no frame. If it got a reply, `frames` would stop at four entries and
    // the wait below would fail.
    std::make_shared<CGGameProcess>(2)->SendMessage(5000).AddMessageEvent(
        TypedHandler<GCGameProcess>([&](GCGameProcess&) { calls.push_back("first"); }));
    std::make_shared<CGGameProcess>(1)->SendMessage(5000).AddMessageEvent(
        TypedHandler<GCGameProcess>([&](GCGameProcess&) {
            calls.push_back("second");
            frames.push_back(engine::Time::frameCount());
        }));
    // More replies of another type in the same frame.
    for (int i = 0; i < 3; ++i) {
        std::make_shared<CGWakeUp>()->SendMessage(5000).AddMessageEvent(TypedHandler<GCWakeUp>(
            [&](GCWakeUp&) { frames.push_back(engine::Time::frameCount()); }));
    }
    // Five is two progress replies plus three wake-up replies.
    ASSERT_TRUE(TickUntil([&] { return frames.size() == 5; }));
    // Handlers are kept per reply type, not per request, so the second one receives both progress
    // replies, including the one to the first request.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
    // adjacent_find compares neighbours only. Sorting brings equal frames together: 12, 14, 12
    // becomes 12, 12, 14 and is caught.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end())
        << "two replies were handled in one frame";
}

TEST_F(ServerConversationTest, RefusedRequestsFailThroughTheErrorPath) {
    // Without a login the server refuses a player request (403), and a message without a
    // path is not one it knows (404).
    std::vector<std::string> errors;
    NetworkManager::AddErrorHandlerAction(NetworkManager::ErrorHandler(
        [&errors](CGBase& failed) { errors.push_back("global " + failed.path); }));
    // The capture starts before the send so that it holds the error logged on the way.
    engine::LogCapture log;
    std::make_shared<CGSlots>()->SendMessage(5000).AddErrorAction(
        [&errors] { errors.push_back("own"); });
    // Waits for the routine to end rather than for the first error, so that both callbacks have
    // had their turn before the order is compared.
    ASSERT_TRUE(TickUntil([&] { return SendsFinished(); }));
    EXPECT_EQ(errors, (std::vector<std::string>{"global /d/slot", "own"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "403"));
}

TEST_F(ServerConversationTest, TalksToTheServerPortDirectly) {
    // Points the ledger SetUp prepared at the server itself; the proxy keeps running and must stay
    // without requests.
    StartLedger(server_->BaseUrl());
    std::optional<GCInitModel> country;
    std::make_shared<CGInitModel>(4, 0)->SendMessage(5000).AddMessageEvent(
        TypedHandler<GCInitModel>([&country](GCInitModel& reply) { country = reply; }));
    ASSERT_TRUE(TickUntil([&] { return country.has_value(); }));
    EXPECT_EQ(country->operateType, 4);
    EXPECT_FALSE(country->countryPage.empty());
    EXPECT_TRUE(proxy_->Requests().empty());
    // Here the game's client holds a connection to server_ itself, which TearDown would otherwise
    // have to wait out.
    CloseConnectionTo(server_->BaseUrl());
}

}  // namespace
}  // namespace redpacket::test
