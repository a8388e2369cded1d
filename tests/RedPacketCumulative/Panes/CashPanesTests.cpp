// The reward panes on their node tree with a ledger made live by a login reply: hidden
// until then, the ledger's balances in the player's currency afterwards, the slot
// progress, the plain cash display's switch, the fly bursts landing on their pane, and
// the online-reward timer asking for its partner coins every two minutes of play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../Network/RecordingServer.h"
#include "../Network/TransportFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/Other/CashLayerTemplates.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"
#include "RedPacketCumulative/Other/TimeGold.h"
#include "RedPacketCumulative/Panes/CashPanes.h"
#include "RedPacketCumulative/Panes/Cumulative.h"
#include "RedPacketCumulative/Panes/HandAnim.h"
#include "RedPacketCumulative/Panes/MelonPane.h"
#include "RedPacketCumulative/Panes/MoneyPane.h"
#include "RedPacketCumulative/Panes/MoneyPanel.h"
#include "RedPacketCumulative/Panes/ThirdCoinPane.h"

namespace redpacket::test {
namespace {

using engine::GameObject;
using namespace RedPacketCumulative;

// Builds the full set of panes on a canvas before each test but leaves the ledger without a login,
// so a test can look at the panes first and then call GoLive.
class CashPanesTest : public TransportFixture {
  protected:
    void SetUp() override {
        TransportFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        // The resource root is shared by the whole process, so the old one is kept and put back in
        // TearDown.
        savedRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
        // Language and device locale are pinned because the tests compare whole English sentences
        // and currency texts.
        KozuGames::Localization::DeviceLanguage::SetSource([] { return std::string("en_US"); });
        LanguageLocalizationManager::currentLanguage = 0;
        LocalizationTemplates::Register();
        CashLayerTemplates::Register();
        CashPanes::InstallLedgerScreen();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panes = CashPanes::Build(canvas);
        ledger = RedEnvelopeManager::Instance();
    }
    void TearDown() override {
        // The objects go first, while the holders, resources and transport they may still use are
        // in place; the base fixture is taken down last.
        scene_->Clear();
        engine::DOTween::Clear();
        RedEnvelopeManager::screen = {};
        frameworks::HolderResets::RunAll();
        KozuGames::Localization::DeviceLanguage::SetSource({});
        engine::Resources::Reset();
        engine::Resources::SetRoot(savedRoot_);
        TransportFixture::TearDown();
    }

    // The ledger switched on, with a country table, a slot table of `slotSteps` steps of
    // 10 merges, and the login reply `reply` applied.
    void GoLive(GCLogin reply, int slotSteps = 3) {
        KozuGames::Config::RedPacketConfig config;
        config.isOpenRedEnvelope = true;
        ledger->config = std::make_shared<KozuGames::Config::RedPacketConfig>(config);
        ledger->InitTransport(server.BaseUrl());
        // The ledger's country is an index into this table, so 0 gives "$12.50" and 1 gives "SAR
        // 13.75", whose space belongs to the symbol.
        ledger->countryPage = {{0, "US", "$", 0}, {1, "SA", "SAR ", 10}};
        ledger->slotPage.assign(static_cast<size_t>(slotSteps), SlotModel{});
        for (SlotModel& step : ledger->slotPage)
            step.condition = 10;
        RedEnvelopeManager::SetMaxMergeCount(10);
        ledger->LoginHandle(reply);
    }
    // The values differ from one another so that a pane showing the wrong balance is noticed.
    static GCLogin Reply() {
        GCLogin reply;
        reply.id = 42;
        reply.currentMoney = 12.5f;
        reply.currentMoneyStr = "12.50";
        reply.currentGold = 30;
        reply.curThirdCoins = 800;
        reply.slotConditionProgress = 3;
        return reply;
    }

    // The cash panes hide by switching off this child, so their own object can stay active while
    // nothing is seen.
    static GameObject* Root(engine::Component* pane) { return pane->gameObject()->Find("Root"); }
    static std::string Text(const engine::Text* text) { return text->text(); }
    int Icons(GameObject* under) const {
        // Flying pictures are direct children of the pane named "Icon", so this count is the
        // number still in the air.
        int count = 0;
        for (const auto& child : under->children())
            count += child->name() == "Icon";
        return count;
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame; a quotient of 5.9999 gives 6
        // frames and not 5.
        const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i)
            Tick();
    }

    // Each request gets the same default answer, so tests read the recorded requests and hand
    // replies to the ledger themselves.
    RecordingServer server{[](const RecordedRequest&) { return CannedResponse{}; }};
    GameObject* canvas = nullptr;
    CashPaneSet panes;
    RedEnvelopeManager* ledger = nullptr;

  private:
    std::string savedRoot_;
};

TEST_F(CashPanesTest, PanesStayHiddenUntilTheLedgerIsLiveThenShowItsBalancesInTheCurrency) {
    Tick();
    std::vector<GameObject*> shown = {Root(panes.money),      Root(panes.melon),
                                      Root(panes.thirdCoin),  Root(panes.cumulative),
                                      Root(panes.moneyPanel), panes.timeGold->gameObject()};
    // The list is captured by reference, so removing its last entry, the online-reward button,
    // below narrows this check to the panes.
    auto anyShown = [&] {
        return std::any_of(shown.begin(), shown.end(),
                           [](GameObject* object) { return object->activeSelf(); });
    };
    for (GameObject* object : shown)
        EXPECT_FALSE(object->activeSelf()) << object->parent()->name() << "/" << object->name();
    // The online-reward button shows on the ledger's first redEnvelopeOpen (sent only once
    // it is live); the panes check the ledger themselves.
    RedEnvelopeManager::redEnvelopeOpen.BroadCastEvent();
    EXPECT_TRUE(panes.timeGold->gameObject()->activeSelf());
    shown.pop_back();
    EXPECT_FALSE(anyShown()) << "the event alone does not show the panes before the login";

    GoLive(Reply());
    EXPECT_TRUE(Root(panes.money)->activeSelf());
    EXPECT_EQ(Text(panes.money->moneyNum), "$12.50");
    EXPECT_EQ(Text(panes.melon->melonNum), "x30");
    EXPECT_EQ(Text(panes.thirdCoin->thirdCoinNum), "800");
    EXPECT_EQ(Text(panes.cumulative->text), "3/10");
    EXPECT_TRUE(panes.timeGold->gameObject()->activeSelf());

    // Each pane follows its own event.
    ledger->MoneyString = "13.75";
    // The money text is put together again when the event arrives, so the new country changes the
    // symbol along with the amount.
    ledger->country = 1;
    RedEnvelopeManager::moneyUpdate.BroadCastEvent();
    EXPECT_EQ(Text(panes.money->moneyNum), "SAR 13.75");
    // This event carries its value, unlike the money and partner-coin events, whose panes read the
    // ledger.
    RedEnvelopeManager::melonUpdate.BroadCastEvent(12);
    EXPECT_EQ(Text(panes.melon->melonNum), "x12");
    ledger->thirdCurString = "900";
    RedEnvelopeManager::thirdCoinUpdate.BroadCastEvent();
    EXPECT_EQ(Text(panes.thirdCoin->thirdCoinNum), "900");
}

TEST_F(CashPanesTest, APaneHiddenAndShownAgainStillFollowsItsEventOnce) {
    GoLive(Reply());
    panes.melon->gameObject()->SetActive(false);
    RedEnvelopeManager::melonUpdate.BroadCastEvent(5);
    // The broadcast of 5 came while the pane was hidden and did not reach it.
    EXPECT_EQ(Text(panes.melon->melonNum), "x30");
    panes.melon->gameObject()->SetActive(true);
    // Showing the pane again must leave exactly one listener; a leftover from the first show would
    // make each update run twice.
    EXPECT_EQ(RedEnvelopeManager::melonUpdate.ListenerCount(), 1u);
    RedEnvelopeManager::melonUpdate.BroadCastEvent(6);
    EXPECT_EQ(Text(panes.melon->melonNum), "x6");
}

TEST_F(CashPanesTest, TheSlotProgressEnablesTheSpinOnceFullAndHidesWhenNoSpinIsLeft) {
    GoLive(Reply(), 2);
    Cumulative* slots = panes.cumulative;
    // Seven of ten fills 0.7 of the bar and leaves 10 - 7 = 3 merges for the text.
    slots->RefreshCount(7, 10);
    EXPECT_EQ(Text(slots->text), "7/10");
    EXPECT_FLOAT_EQ(slots->value->fillAmount(), 0.7f);
    EXPECT_EQ(Text(slots->tips), "Merge 3 more times to open the slot machine");
    EXPECT_FALSE(slots->slots->interactable());
    EXPECT_FALSE(slots->hand->Playing());

    // The same refresh is reached through the event here, where the calls around it are direct.
    RedEnvelopeManager::mergeCountUpdate.BroadCastEvent(10, 10);
    EXPECT_EQ(Text(slots->text), "10/10");
    EXPECT_FLOAT_EQ(slots->value->fillAmount(), 1.0f);
    EXPECT_EQ(Text(slots->tips), "The slot machine is ready!");
    EXPECT_TRUE(slots->slots->interactable());
    EXPECT_TRUE(slots->hand->Playing());
    auto* face = dynamic_cast<engine::UI::Image*>(slots->slots->targetGraphic());
    EXPECT_EQ(face->sprite(), slots->buttons[0]);
    Seconds(0.15);
    EXPECT_TRUE(slots->hand->hand2->activeSelf()) << "the hand presses 0.1 s in";

    // The slot table has two steps, so a count of 2 leaves none to play for, and the pane hides
    // whatever the progress is.
    ledger->slotCount = 2;  // the last step has been used
    slots->RefreshCount(0, 10);
    EXPECT_FALSE(Root(slots)->activeSelf());
}

TEST_F(CashPanesTest, ThePlainCashDisplayShowsOnlyWhenTheConfigurationEnablesIt) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        GoLive(Reply());
        ledger->config->abroad_isGoldPlaneEnable = enabled;
        MoneyPanel* panel = panes.moneyPanel;
        // GoLive has already run, so the panel is marked as not set up and switched off and on to
        // make it read the changed setting.
        panel->isInit = false;
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
        EXPECT_EQ(Root(panel)->activeSelf(), enabled);
        if (enabled) {
            EXPECT_EQ(Text(panel->moneyNum), "12.50") << "no currency symbol";
        }
    }
}

TEST_F(CashPanesTest, ABurstLandsOnItsPaneOneEveryTenthOfASecondThenRunsTheEndAction) {
    GoLive(Reply());
    RedPacketRedMoveManager* flies = RedPacketRedMoveManager::Instance();
    ASSERT_NE(flies, nullptr);
    GameObject* target = Root(panes.money);
    int ended = 0;
    double endedAt = -1;
    const engine::Vector3 start{100, 100, 0};
    const double startAt = engine::Time::timeAsDouble();
    flies->Move<MoneyPane>(
        start, engine::Resources::LoadSprite("Sprite/MoveMoney"),
        [&] {
            ++ended;
            endedAt = engine::Time::timeAsDouble() - startAt;
        },
        30);
    // The target is the pane's root, the object whose scale is watched below for the landing
    // pulse.
    EXPECT_EQ(flies->endPos(), target->transform());
    int most = 0;
    float biggest = 1;
    // The burst should end at about 4.5 s; the limit of 6 s makes one that never ends fail instead
    // of hanging the test.
    while (ended == 0 && engine::Time::timeAsDouble() - startAt < 6) {
        Tick();
        most = std::max(most, Icons(panes.money->gameObject()));
        biggest = std::max(biggest, target->transform()->localScale().x);
        const double t = engine::Time::timeAsDouble() - startAt;
        // Pictures leave at 0.1 s, 0.2 s and so on, so ten are out at 1.0 s. The first lands only
        // at 0.1 + 1.5 = 1.6 s, so none is missing from the count yet.
        if (t > 1.0 && t < 1.05) {
            EXPECT_EQ(Icons(panes.money->gameObject()), 10) << "one picture every 0.1 s";
        }
    }
    EXPECT_EQ(ended, 1);
    // The thirtieth picture leaves at 3.0 s and flies for 1.5 s, so the end action is due at 4.5
    // s.
    EXPECT_NEAR(endedAt, 30 * 0.1 + 1.5, 0.05) << "when the last picture lands";
    EXPECT_EQ(most, 15) << "each flies 1.5 s, so 15 are in the air at once";
    EXPECT_GT(biggest, 1.05f) << "the pane pulses on each landing";
    // The last landing still has a picture to remove and a pulse to finish after the end action
    // has run.
    Seconds(0.1);
    EXPECT_EQ(Icons(panes.money->gameObject()), 0);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 1.0f) << "back at its own scale";
}

TEST_F(CashPanesTest, ABurstWithoutAPaneOnScreenSendsNoPictureAndStillEnds) {
    RedPacketRedMoveManager* flies = RedPacketRedMoveManager::Instance();
    // Hiding the pane takes away the only landing target of its kind; other kinds of pane do not
    // stand in for it.
    panes.thirdCoin->gameObject()->SetActive(false);
    int ended = 0;
    flies->Move<ThirdCoinPane>(
        engine::Resources::LoadSprite("Sprite/MoveThird"), [&] { ++ended; }, -1);
    EXPECT_EQ(flies->endPos(), nullptr);
    // The two waits lie on either side of the expected 1.6 s: 1.55 s is too early and 1.65 s is
    // past it. The burst ends as if a single picture had been sent.
    Seconds(1.55);
    EXPECT_EQ(ended, 0);
    Seconds(0.1);
    EXPECT_EQ(ended, 1) << "0.1 s + 1.5 s after the call";
    EXPECT_EQ(Icons(panes.thirdCoin->gameObject()), 0);
}

TEST_F(CashPanesTest, ARandomBurstHasFiveToNinePicturesAndASecondStartPointWarns) {
    GoLive(Reply());
    RedPacketRedMoveManager* flies = RedPacketRedMoveManager::Instance();
    Tick();  // the layer's own start point registers on its first frame
    engine::LogCapture log;
    GameObject* other = GameObject::Create("OtherStart", canvas);
    flies->SetDefaultStartPosition(other->transform());
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == engine::LogLevel::Warning && line.text == "多次设置起始位置";
    }));
    // The warning does not refuse the new start point; the later one replaces the earlier.
    EXPECT_EQ(flies->DefaultPosition(), other->transform());
    // A count of -1 leaves the number to chance, so several bursts are run to see more than one
    // draw.
    for (int burst = 0; burst < 5; ++burst) {
        int created = 0;
        bool ended = false;
        flies->Move<MelonPane>(
            engine::Resources::LoadSprite("Sprite/MoveGold"), [&] { ended = true; }, -1);
        int before = 0;
        while (!ended) {
            Tick();
            const int now = Icons(panes.melon->gameObject());
            // Only rises between frames are added, so landings do not lower the total. A landing
            // in the same frame as a start would hide it, but nine pictures have all left by 0.9 s
            // and the first lands at 1.6 s.
            created += std::max(0, now - before);
            before = now;
        }
        EXPECT_GE(created, 5);
        EXPECT_LE(created, 9);
        // The last picture has to be gone before the next burst, which counts up from zero.
        Seconds(0.1);
    }
}

TEST_F(CashPanesTest,
       TheOnlineTimerAsksForPartnerCoinsEveryTwoMinutesAndTheirBurstRefreshesThePane) {
    GoLive(Reply());
    TimeGold* gold = panes.timeGold;
    Seconds(1.02);
    // The text runs one second behind the count: after 1 counted second it shows 120 s left, and
    // after 119 it shows 2 s. The progress bar does not lag and stands at 1/120.
    EXPECT_EQ(Text(gold->GameCountTimeText), "02:00");
    EXPECT_NEAR(gold->progress->fillAmount(), 1.0f / 120, 1e-4);
    auto receives = [&] {
        int count = 0;
        for (const RecordedRequest& request : server.Requests())
            count += request.target.ends_with("/d/receive");
        return count;
    };
    EXPECT_EQ(receives(), 0);
    // Whole seconds of play from here on (a frame's remainder past the second is dropped).
    for (int second = 2; second <= 119; ++second)
        gold->Tick(1.0f);
    EXPECT_EQ(Text(gold->GameCountTimeText), "00:02");
    Seconds(0.1);
    EXPECT_EQ(receives(), 0);
    gold->Tick(1.0f);
    // The request travels through the transport, so frames have to run until the server has
    // recorded it.
    EXPECT_TRUE(TickUntil([&] { return receives() == 1; }));
    EXPECT_FLOAT_EQ(gold->progress->fillAmount(), 0);
    // The next round starts without waiting for the reward to be credited.
    EXPECT_FLOAT_EQ(gold->gameTime, 120);
    for (const RecordedRequest& request : server.Requests()) {
        if (!request.target.ends_with("/d/receive"))
            continue;
        const std::string* timestamp = request.Header("timestamp");
        ASSERT_NE(timestamp, nullptr);
        // The body is sealed together with the timestamp sent in the header, so it opens only with
        // the header of the same request.
        UnsealResult body = MessageSeal::Unseal(request.body, kKey, *timestamp);
        ASSERT_TRUE(body.ok) << body.error;
        auto json = nlohmann::ordered_json::parse(body.payload);
        EXPECT_EQ(json["receiveType"], 5);
        EXPECT_EQ(json["onlineRewardTime"], 2);
    }

    // The credited reward flies from the button to the partner-coin pane.
    GCReceive credited;
    credited.receiveType = 5;
    credited.curThirdCoins = 1000;
    // The server's default answer credits nothing here, so the reward is handed to the ledger
    // directly.
    ledger->ReceiveHandle(credited);
    EXPECT_EQ(Text(panes.thirdCoin->thirdCoinNum), "800") << "shown once the burst lands";
    // At the pace tested above, a burst of nine lands its last picture at 0.9 + 1.5 = 2.4 s,
    // within these three seconds.
    Seconds(3);
    EXPECT_EQ(Text(panes.thirdCoin->thirdCoinNum), "1000");
}

}  // namespace
}  // namespace redpacket::test
