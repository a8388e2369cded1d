// The reward ledger's own rules, with replies handed to its handlers directly and requests
// sent to a port where nothing answers.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Config/RedPacketConfig.h"
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/Melon/RedPacketListener.h"
#include "TransportFixture.h"

namespace redpacket::test {
namespace {

using RedPacketCumulative::FlyTarget;
using RedPacketCumulative::GCLogin;
using RedPacketCumulative::RedEnvelopeManager;
using Calls = std::vector<std::string>;

// Hands replies straight to the ledger's handlers and checks what they store, fly, show and send.
// GoLive logs a player in through LoginHandle without a server; sends then go to a local port
// where nothing answers, so a request can be noticed while it is pending and fails afterwards. Ads
// and logins are recorded in the listener's calls and flown sprites in the fixture's own, two
// separate lists. Tests that compare the listener's list after GoLive therefore find the login
// entry first.
constexpr const char* kNowhere = "http://127.0.0.1:9";

// Answers true as if the ad had been shown but never runs the callbacks, so nothing that waits for
// a finished video happens in these tests. Both reward overloads record the same text.
class RecordingListener : public RedPacketCumulative::RedPacketListener {
  public:
    void OnInitSuccess(const GCLogin&) override { calls.push_back("login"); }
    bool ShowRewardAd(const std::string& position, std::function<void()>, bool) override {
        calls.push_back("video " + position);
        return true;
    }
    bool ShowRewardAd(const std::string& position,
                      std::function<void(const KozuGames::ad::AdInfo&)>, bool) override {
        calls.push_back("video " + position);
        return true;
    }
    bool ShowInterstitialAd(const std::string& position, std::function<void()>) override {
        calls.push_back("interstitial " + position);
        return true;
    }
    bool ShowImageInterstitialAd(const std::string& position, std::function<void()>) override {
        calls.push_back("image " + position);
        return true;
    }
    Calls calls;
};

class LedgerTest : public TransportFixture {
  protected:
    void SetUp() override {
        TransportFixture::SetUp();
        ledger = RedEnvelopeManager::Instance();
        ledger->listener = listener;
        // Lands at once, so whatever the ledger does on landing is already done when the flight
        // call returns. The number recorded is the FlyTarget value.
        RedEnvelopeManager::screen.fly = [this](FlyTarget target, const std::string& sprite, int,
                                                std::function<void()> onLanded) {
            calls.push_back("fly " + sprite + " " + std::to_string(static_cast<int>(target)));
            onLanded();
        };
    }
    void TearDown() override {
        // The screen hooks are static and the fly hook captures this fixture, so they are cleared
        // before it goes away.
        RedEnvelopeManager::screen = {};
        TransportFixture::TearDown();
    }

    // The layer live for player `id`, its requests going nowhere.
    void GoLive(int64_t id, bool firstLogin = false) {
        KozuGames::Config::RedPacketConfig config;
        config.isOpenRedEnvelope = true;
        ledger->config = std::make_shared<KozuGames::Config::RedPacketConfig>(config);
        ledger->InitTransport(kNowhere);
        GCLogin login;
        login.id = id;
        login.currentMoney = 1.5f;
        login.currentMoneyStr = "1.50";
        login.currentGold = 30;
        login.curThirdCoins = 7;
        login.totalThirdCoins = 9;
        login.firstLogin = firstLogin;
        // Free cards are listed by group id less one, so this gives group 2 two cards.
        login.scratchesSurplusArray = {0, 2, 0};
        login.offlineDurationTime = 60000;
        ledger->LoginHandle(login);
    }

    RedEnvelopeManager* ledger = nullptr;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    Calls calls;
};

TEST_F(LedgerTest, ALoginStoresTheBalancesUnderThePlayersIdAndGoesLive) {
    engine::PlayerPrefs::SetInt(RedEnvelopeManager::kAdRedCountKey, 4);
    int opened = 0;
    // Subscribed before GoLive, because the event goes out during the login itself.
    auto handle = RedEnvelopeManager::redEnvelopeOpen.Subscribe([&opened] { ++opened; });
    GoLive(42, /*firstLogin=*/true);
    handle->Release();
    EXPECT_TRUE(ledger->IsRedEnvelopeOpen());
    EXPECT_EQ(opened, 1);
    // The player id leads each balance key, so two players on one device keep separate balances.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("42PlayerMoney"), 1.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("42PlayerMelon"), 30);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("42PlayerThirdCoin"), 7);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("42PlayerTotalThirdCoin"), 9);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerId"), "42");
    EXPECT_EQ(ledger->MoneyString, "1.50");
    EXPECT_EQ(ledger->thirdCurString, "7");
    EXPECT_EQ(RedEnvelopeManager::AdRedCount(), 0);  // a first login starts the count again
    EXPECT_EQ(ledger->offlineDuringTime, 60000);
    EXPECT_EQ(listener->calls, (Calls{"login"}));
}

TEST_F(LedgerTest, TemplatesApplyOnlyTheTablesPresent) {
    GoLive(1);
    GCLogin login = ledger->gcLogin;
    login.totalSlotCount = 1;
    ledger->gcLogin = login;
    auto tables =
        RedPacketCumulative::ReplyRegistry::Find("GCInitModel")
            ->Parse(
                R"({"operateType":1,"countryPage":[{"id":1,"currencySymbol":"Rp"},{"id":0,"currencySymbol":"$"}],
            "countryIdByIp":1,"dSlotTemplate":[{"condition":10},{"condition":25}]})");
    ledger->SetModelData(dynamic_cast<RedPacketCumulative::GCInitModel&>(*tables));
    // The reply lists id 1 before id 0, so reading by position would give "$" for country 1.
    EXPECT_EQ(ledger->GetCountrySymbol().currencySymbol, "Rp");  // placed by id
    // Slot step 1 picks the second row, condition 25. The table has two rows, which is why step 5
    // further down runs past its end.
    EXPECT_EQ(RedEnvelopeManager::MaxMergeCount(), 25);
    EXPECT_TRUE(ledger->cashPage.empty());
    // A slot step beyond the table abandons the reply at that point.
    login.totalSlotCount = 5;
    ledger->gcLogin = login;
    EXPECT_THROW(ledger->SetModelData(dynamic_cast<RedPacketCumulative::GCInitModel&>(*tables)),
                 std::out_of_range);
}

TEST_F(LedgerTest, CashEnvelopesNeedAVideoOnceTheFreeOnesAreTaken) {
    GoLive(1, /*firstLogin=*/true);
    ledger->skipAdCount = 2;
    RedPacketCumulative::GCCheckRedPacket taken;
    taken.currentMoneyStr = "2.25";
    taken.redMoney = "0.75";
    // The count of taken envelopes is 0, 1 and then 2 before each send, so with skipAdCount 2 the
    // first two are free and the third starts a video. The reply is handed in each time, as
    // neither the server nor the video ever answers.
    for (int envelope = 0; envelope < 3; ++envelope) {
        EXPECT_TRUE(ledger->SendCheckRedMsg());
        ledger->CheckRedHandle(taken);
    }
    EXPECT_EQ(listener->calls, (Calls{"login", "video RedPacket"}));
    EXPECT_EQ(RedEnvelopeManager::AdRedCount(), 3);
    EXPECT_FLOAT_EQ(ledger->PlayerMoney(), 2.25f);
    EXPECT_EQ(calls.size(), 3u);  // the money flew each time
}

TEST_F(LedgerTest, AReceiveFliesTheBonusAndAsksTheNextCardOnlyWhenItSays) {
    struct Case {
        int bonusType;
        Calls flies;
        bool nextCard;
    };
    // Types 1 and 3 fly their sprite and ask for a card, type 0 asks without a flight, and type 2
    // does neither.
    const Case cases[] = {
        {0, {}, true},
        {1, {"fly Sprite/MoveMoney 0"}, true},
        {3, {"fly Sprite/MoveThird 2"}, true},
        {2, {}, false},
    };
    GoLive(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusType);
        calls.clear();
        RedPacketCumulative::GCReceive reply;
        reply.receiveType = 4;
        reply.bonusType = c.bonusType;
        reply.scratchGroupId = 2;
        reply.currentMoney = 3.5f;
        reply.scratchesSurplusArray = {0, 1};
        ledger->ReceiveHandle(reply);
        EXPECT_EQ(calls, c.flies);
        // Read before any tick: an unfinished send at this point is the request the reply has just
        // caused.
        EXPECT_EQ(ledger->MoneyString, "3.50");
        // Group 2 has a free card: the next card is asked of the server.
        EXPECT_EQ(!SendsFinished(), c.nextCard);
        // Lets the pending request fail before the next case, which would otherwise take it for
        // its own.
        ASSERT_TRUE(TickUntil([&] { return SendsFinished(); }));
    }
}

TEST_F(LedgerTest, AProgressReplyCarryingNewMelonIsTakenAsThePass) {
    GoLive(1);
    std::vector<int> melon;
    auto handle =
        RedEnvelopeManager::melonUpdate.Subscribe([&melon](int m) { melon.push_back(m); });
    RedPacketCumulative::GCGameProcess reply;
    reply.slotConditionProgress = 4;
    reply.currentGold = 30;  // unchanged: progress only
    ledger->GameProcessHandle(reply);
    // The first reply repeated the login's 30 and raised no melon event. This one does, and the
    // event carries the new total of 50, not the gain of 20.
    reply.currentGold = 50;
    ledger->GameProcessHandle(reply);
    handle->Release();
    EXPECT_EQ(melon, (std::vector<int>{50}));
    EXPECT_EQ(ledger->PlayerMelon(), 50);
    EXPECT_EQ(RedEnvelopeManager::MergeCount(), 4);
    EXPECT_EQ(calls, (Calls{"fly Sprite/MoveGold 1"}));
}

TEST_F(LedgerTest, InterstitialsFollowTheirCountsAndWakeUpsTheClock) {
    struct Case {
        int every;
        int shown;  // of 10 envelopes
    };
    // With 5, envelopes 5 and 10 show an ad; 0 turns the ads off and -1 shows one each time. The
    // count restarts for each row.
    for (const Case& c : {Case{5, 2}, Case{0, 0}, Case{-1, 10}}) {
        SCOPED_TRACE(c.every);
        KozuGames::Config::RedPacketConfig config;
        config.redPacketOpenEventNum = c.every;
        ledger->config = std::make_shared<KozuGames::Config::RedPacketConfig>(config);
        ledger->redOpenCount = 0;
        listener->calls.clear();
        for (int i = 0; i < 10; ++i)
            ledger->OpenRedPacket();
        EXPECT_EQ(static_cast<int>(listener->calls.size()), c.shown);
    }
    // An accepted call starts a wait: 30 later is refused and 31 later is accepted. The refused
    // call at 1030 must not restart the wait, or 1031 would be refused too.
    EXPECT_TRUE(ledger->canSendWakeUpMsg(1000));
    EXPECT_FALSE(ledger->canSendWakeUpMsg(1030));
    EXPECT_TRUE(ledger->canSendWakeUpMsg(1031));
}

TEST_F(LedgerTest, ASecondStartKeepsTheConversationAndOneTipPerFailure) {
    Calls tips;
    RedEnvelopeManager::screen.showTips = [&tips](const std::string& text) {
        tips.push_back(text);
    };
    KozuGames::Config::RedPacketConfig config;
    config.isOpenRedEnvelope = true;
    config.redPacketServerUrl = {kNowhere};
    // Both calls come before any tick of the test. The second must not start a request of its own,
    // or two failures would show two tips.
    ledger->LoadConfig(config, listener);
    ledger->LoadConfig(config, listener);
    ASSERT_TRUE(TickUntil([&] { return SendsFinished(); }));
    // The country templates were asked once, failed once, and showed one tip.
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(ledger->url, kNowhere);
    EXPECT_FALSE(ledger->IsLoginSuccess());
}

}  // namespace
}  // namespace redpacket::test
