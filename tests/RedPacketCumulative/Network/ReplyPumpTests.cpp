// The ledger's per-frame pump and dispatch table, fed through the transport's queue.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"
#include "RedPacketCumulative/Network/MessageBuffer.h"
#include "TransportFixture.h"

namespace redpacket::test {
namespace {

using RedPacketCumulative::GCBase;
using RedPacketCumulative::GCGameProcess;
using RedPacketCumulative::GCLogin;
using RedPacketCumulative::GCWakeUp;
using RedPacketCumulative::Message;
using RedPacketCumulative::MessageBuffer;
using RedPacketCumulative::MessageHandler;
using RedPacketCumulative::NetworkManager;
using RedPacketCumulative::RedEnvelopeManager;
using RedPacketCumulative::TypedHandler;

// Follows a raw reply from the transport's queue to its handler. Queue decodes text into the queue
// held by NetworkManager, a tick lets the ledger take one message from it, and the type name picks
// the handler registered with AddMessageEvent. A test therefore ticks at least once for each
// message it queued. Handlers report through counters, while tips and broken replies are seen
// through the tip hook and the log.
constexpr char kWakeUp[] = "RedPacketCumulative.GCWakeUp";
constexpr char kProcess[] = "RedPacketCumulative.GCGameProcess";

class ReplyPumpTest : public TransportFixture {
  protected:
    void SetUp() override {
        TransportFixture::SetUp();
        ledger_ = StartLedger("http://127.0.0.1:9");
    }

    // Uses the static message buffer, so the transport must have been started, as SetUp does
    // through StartLedger. Nothing answers at the address given there, which leaves the queue to
    // the tests.
    static void Queue(const std::string& type, const std::string& text) {
        MessageBuffer::DecodeMsg(std::vector<uint8_t>(text.begin(), text.end()), type,
                                 static_cast<int>(text.size()),
                                 &NetworkManager::messageBuffer->messageQueue);
    }

    RedEnvelopeManager* ledger_ = nullptr;
};

TEST_F(ReplyPumpTest, HandlesOneMessagePerFrameInArrivalOrder) {
    std::vector<std::pair<int, int>> handled;  // (frame, progress)
    ledger_->AddMessageEvent(kProcess, TypedHandler<GCGameProcess>([&](GCGameProcess& reply) {
                                 handled.emplace_back(engine::Time::frameCount(),
                                                      reply.slotConditionProgress);
                             }));
    for (int progress = 1; progress <= 3; ++progress)
        Queue(kProcess, R"({"slotConditionProgress":)" + std::to_string(progress) + "}");
    Queue(kProcess, "");  // an empty reply is not a message

    // Five ticks for three replies leave two to spare, in which the empty one would have shown up
    // if it had been queued.
    for (int frame = 0; frame < 5; ++frame)
        Tick();
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[0].second, 1);
    EXPECT_EQ(handled[1].second, 2);
    EXPECT_EQ(handled[2].second, 3);
    EXPECT_EQ(handled[1].first, handled[0].first + 1);
    EXPECT_EQ(handled[2].first, handled[1].first + 1);
}

TEST_F(ReplyPumpTest, RestartingTheTransportDropsWaitingReplies) {
    int handled = 0;
    ledger_->AddMessageEvent(kWakeUp, TypedHandler<GCWakeUp>([&](GCWakeUp&) { ++handled; }));
    Queue(kWakeUp, "{}");
    Queue(kWakeUp, "{}");
    // Starting again drops the two waiting replies but keeps the registered handler, which is why
    // the one queued afterwards still arrives and the count is 1.
    NetworkManager::Init(ledger_);
    Queue(kWakeUp, "{}");
    for (int frame = 0; frame < 4; ++frame)
        Tick();
    EXPECT_EQ(handled, 1);
}

TEST_F(ReplyPumpTest, TipsAreShownInsteadOfHandled) {
    std::vector<std::string> tips;
    RedEnvelopeManager::screen.showTips = [&tips](const std::string& text) { tips.push_back(text); };
    int handled = 0;
    ledger_->AddMessageEvent(kWakeUp, TypedHandler<GCWakeUp>([&](GCWakeUp&) { ++handled; }));

    // A text with TIPS anywhere in it is a tip, and the first five characters of the whole text
    // are cut. That removes "TIPS:" exactly; in the second case it removes the brace, the quote
    // and "not", so the tip begins at "e". A bare TIPS has four characters and leaves nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"TIPS:No scratch cards left", "No scratch cards left"},
        {R"({"note":"TIPS inside"})", R"(e":"TIPS inside"})"},
        {"TIPS:今日次数已用完", "今日次数已用完"},
        {"TIPS", ""},
    };
    for (const auto& [text, tip] : cases) {
        ledger_->HandleMessage(Message(kWakeUp, std::vector<uint8_t>(text.begin(), text.end())));
    }
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.second);
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(handled, 0);
    // A tip must leave the handler registered for later replies of the same type.
    EXPECT_TRUE(ledger_->messagesEventDic.at(kWakeUp));

    // Without a tips manager the tip goes to the log; "tips" in lower case is no tip.
    RedEnvelopeManager::screen.showTips = nullptr;
    engine::LogCapture log;
    Queue(kWakeUp, "TIPS:Come back tomorrow");
    Queue(kWakeUp, R"({"note":"tips"})");
    Tick();
    Tick();
    EXPECT_TRUE(log.Contains("Tips: Come back tomorrow"));
    EXPECT_EQ(handled, 1);
}

TEST_F(ReplyPumpTest, FailuresAreCaughtLoggedAndTheMessageDropped) {
    int handledLogins = 0;
    ledger_->AddMessageEvent("RedPacketCumulative.GCLogin",
                             TypedHandler<GCLogin>([&](GCLogin& reply) {
                                 if (reply.id == 13)
                                     throw std::runtime_error("slot table missing");
                                 ++handledLogins;
                             }));
    // Registered for the wake-up type but expecting a GCLogin, so that the last case fails on the
    // reply's class.
    ledger_->AddMessageEvent(kWakeUp, TypedHandler<GCLogin>([](GCLogin&) {}));

    struct Case {
        const char* type;
        const char* text;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"RedPacketCumulative.GCInstallReferrer", "{}", "no reply class"},
        {"RedPacketCumulative.GCLogin", R"({"id":"x"})", "id"},
        {"RedPacketCumulative.GCLogin", "not json", "not JSON"},
        {"RedPacketCumulative.GCLogin", R"({"id":13})", "slot table missing"},
        {kWakeUp, "{}", "reply is not a RedPacketCumulative.GCLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case, so an error from one cannot satisfy the check of the
        // next.
        engine::LogCapture log;
        Queue(c.type, c.text);
        Tick();
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, std::string("捕获到消息错误,类型为:") + c.type));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why));
    }
    // A failed message is off the queue for good and is not tried again.
    EXPECT_FALSE(NetworkManager::HasBufferedMessage());
    // The pump goes on with the next message.
    Queue("RedPacketCumulative.GCLogin", R"({"id":14})");
    Tick();
    // The three failing logins never reached the counter; the one with id 13 threw before the
    // increment.
    EXPECT_EQ(handledLogins, 1);
}

TEST_F(ReplyPumpTest, ShortTypeNamesResolveAndRepliesWithoutHandlersAreParsedOnly) {
    int handled = 0;
    ledger_->AddMessageEvent("GCWakeUp", TypedHandler<GCWakeUp>([&](GCWakeUp& reply) {
                                 handled += reply.surplusOfflineUseTime;
                             }));
    engine::LogCapture log;
    Queue("GCWakeUp", R"({"surplusOfflineUseTime":7})");
    Queue(kProcess, R"({"currentGold":1})");
    Tick();
    Tick();
    EXPECT_EQ(handled, 7);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    // Nothing is registered for this type, so the logged text is the sign that the message was
    // still taken.
    EXPECT_TRUE(log.Contains(R"({"currentGold":1})"));
}

TEST_F(ReplyPumpTest, RemovingAHandlerKeepsTheEntryEmpty) {
    int handled = 0;
    ledger_->AddMessageEvent(kWakeUp, TypedHandler<GCWakeUp>([&](GCWakeUp&) { ++handled; }));
    ledger_->RemoveMessageEvent(kWakeUp);
    // The key stays with an empty handler, so the pump has to test the handler itself before
    // calling it, not just whether the key exists.
    ASSERT_TRUE(ledger_->messagesEventDic.contains(kWakeUp));
    EXPECT_FALSE(ledger_->messagesEventDic.at(kWakeUp));
    Queue(kWakeUp, "{}");
    Tick();
    EXPECT_EQ(handled, 0);

    engine::LogCapture log;
    ledger_->RemoveMessageEvent("RedPacketCumulative.GCNothing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "找不到key"));
    EXPECT_FALSE(ledger_->messagesEventDic.contains("RedPacketCumulative.GCNothing"));
}

struct ReplyOwner : engine::MonoBehaviour {
    int handled = 0;
    void OnWakeUp(GCWakeUp&) { ++handled; }
};

TEST_F(ReplyPumpTest, MemberHandlersOfDestroyedOwnersAreSkipped) {
    auto* owner = engine::GameObject::Create("owner")->AddComponent<ReplyOwner>();
    ledger_->AddMessageEvent(kWakeUp, TypedHandler(owner, &ReplyOwner::OnWakeUp));
    Queue(kWakeUp, "{}");
    Tick();
    EXPECT_EQ(owner->handled, 1);
    // The tick after Destroy lets the removal take effect. From then on the owner must not be
    // read, so the check goes through the log instead of its counter.
    engine::GameObject::Destroy(owner->gameObject());
    Tick();
    engine::LogCapture log;
    Queue(kWakeUp, "{}");
    Tick();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(ReplyPumpTest, ThePumpWaitsForTheLedgerAndLogsMessagesWhenDebugging) {
    engine::Scene other;
    engine::GameLoop otherLoop(other);
    auto* idle = engine::GameObject::Create("idle ledger")->AddComponent<RedEnvelopeManager>();
    EXPECT_FALSE(idle->Initialized());
    Queue(kWakeUp, "{}");
    // The ledger in this second scene is not initialized, so two ticks leave the message in the
    // shared queue.
    otherLoop.Tick(kFrameSeconds);
    otherLoop.Tick(kFrameSeconds);
    EXPECT_TRUE(NetworkManager::HasBufferedMessage());

    scene_->MakeActive();
    // Takes the waiting message before debugging is switched on, so the capture below sees a
    // single message.
    Tick();
    ledger_->config = std::make_shared<KozuGames::Config::RedPacketConfig>();
    ledger_->config->debugOn = true;
    engine::LogCapture log;
    Queue(kWakeUp, R"({"offlineDurationTime":1})");
    Tick();
    EXPECT_TRUE(log.Contains("收到服务器消息RedPacketCumulative.GCWakeUp"));
    EXPECT_TRUE(log.Contains(R"(收到服务器消息{"offlineDurationTime":1})"));
}

}  // namespace
}  // namespace redpacket::test
