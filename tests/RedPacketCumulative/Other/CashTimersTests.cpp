// The cash layer's timers and glue with an injected clock and fixed frames: the envelope
// timer, the scratch countdowns and the time text, the tip box, and the panes' landing
// target list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/RedCountDown.h"
#include "RedPacketCumulative/Other/SameParameters.h"
#include "RedPacketCumulative/Other/TimeCountManager.h"
#include "RedPacketCumulative/Other/TipsManager.h"

namespace RedPacketCumulative {
namespace {

using KozuGames::Utils::GameUtils;
using utils::TimeCountManager;

class CashTimersTest : public engine::SceneFixture {
  protected:
    // The state undone here is static and outlives a test, so whatever one test leaves behind
    // would reach the next.
    ~CashTimersTest() override {
        scene.Clear();
        engine::DOTween::Clear();
        // The clock set by a test captures this fixture, so it has to go before the fixture does.
        GameUtils::SetClock(nullptr);
        frameworks::HolderResets::RunAll();
    }
    void SetSeconds(int64_t seconds) {
        // Seconds count from the timer's own epoch, so a clock set to 1016 is what
        // RedCountDown::Time() reports as 1016.
        nowMs = (RedCountDown::kStandardUnixSeconds + seconds) * 1000;
    }
    int64_t nowMs = 0;
};

TEST_F(CashTimersTest, AnEnvelopeIsDueAtTheFirstCheckThenOnceTheIntervalHasPassed) {
    GameUtils::SetClock([this] { return nowMs; });
    SetSeconds(1000);
    EXPECT_FALSE(RedCountDown::CheckRed()) << "not before Init";
    RedCountDown::Init(15);
    struct Step {
        int seconds;
        bool due;
    };
    // With a 15 s interval the comparison is strict: due at 1000, still waiting at 1015 exactly 15
    // s later, due at 1016. The next wait runs from 1016, so 1020 is only 4 s in.
    for (const Step& step : {Step{1000, true}, Step{1010, false}, Step{1015, false},
                             Step{1016, true}, Step{1020, false}}) {
        SetSeconds(step.seconds);
        EXPECT_EQ(RedCountDown::CheckRed(), step.due) << "at " << step.seconds;
    }
    // The clock already stands at 1020, so Time() is the moment of the last due check; a check
    // that answers false does not move it.
    EXPECT_EQ(RedCountDown::Time(), 1016);
    RedCountDown::ReStart();
    // Only 4 s have passed since 1016, so without the restart this check would answer false.
    EXPECT_TRUE(RedCountDown::CheckRed()) << "a restarted timer is due at once";
}

TEST_F(CashTimersTest, TheTimeTextRoundsTheSecondsOnTheirOwn) {
    struct Case {
        float seconds;
        bool tips;
        const char* text;
    };
    // 3725 s is 1 h, 2 min and 5 s. 59.6 s rounds to 60 after the minutes were taken, and nothing
    // carries over, hence 00:00:60 and not 00:01:00. With tips set, each unit's label stands
    // before its number.
    for (const Case& c :
         {Case{3725, false, "01:02:05"}, Case{59.6f, false, "00:00:60"}, Case{0, false, "00:00:00"},
          Case{36000 + 600 + 9, false, "10:10:09"}, Case{3725, true, "时:01分:02秒:05"}}) {
        EXPECT_EQ(TimeCountManager::formatTimeSpan(c.seconds, c.tips), c.text) << c.seconds;
    }
}

TEST_F(CashTimersTest, RestoreCountdownsDropOneSecondAtMostPerFrame) {
    auto* timers = engine::GameObject::Create("TimeCountManager")->AddComponent<TimeCountManager>();
    timers->refreshScTime({3, 0, 1});
    // Each entry above zero loses one and the entry at zero stays there. The other two seconds of
    // the frame are thrown away; were they kept, the half second below would cause another drop.
    timers->Tick(3.0f);
    EXPECT_EQ(timers->scTime, (std::vector<int>{2, 0, 0})) << "a 3 s frame counts one second";
    timers->Tick(0.5f);
    EXPECT_EQ(timers->scTime, (std::vector<int>{2, 0, 0}));
    // Short frames do add up: 0.5 + 0.5 reaches the full second and gives one more drop.
    timers->Tick(0.5f);
    EXPECT_EQ(timers->scTime, (std::vector<int>{1, 0, 0}));
    // Through the frame loop: 60 frames of 1/60 s make one second.
    Frames(61);
    // 61 frames are just past one second and far from a second one, so exactly one drop fits, and
    // the finished entries do not go below zero.
    EXPECT_EQ(timers->scTime, (std::vector<int>{0, 0, 0}));
}

TEST_F(CashTimersTest, FreeCountsAndTimersBroadcastTheScratchRefreshVideoRestoresDoNot) {
    auto* timers = engine::GameObject::Create("TimeCountManager")->AddComponent<TimeCountManager>();
    int refreshes = 0;
    auto handle = RedEnvelopeManager::refreshScratchWindow.Subscribe(
        frameworks::Callback<>([&refreshes] { ++refreshes; }));
    timers->refreshScCount({1});
    timers->refreshScTime({60});
    timers->refreshScAdCount({2});
    // The event is static and the callback refers to a local counter, so the subscription has to
    // end within this test.
    handle->Release();
    // Three refresh calls give two broadcasts; the ad counts are stored without one.
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(timers->scAdCount, (std::vector<int>{2}));
}

TEST_F(CashTimersTest, TheFirstGroupWithCardsIsFoundFromTheAskedOneWrappingPastTheLast) {
    // A bare component without a game object is enough, since the search needs only the count
    // lists set below.
    TimeCountManager timers;
    struct Case {
        std::vector<int> counts;
        int id;
        int group;
    };
    // Groups are numbered from 1. With counts {0, 2, 0} and group 3 asked, 3 is empty, the search
    // wraps to 1, also empty, and ends at 2. If no group has cards, or the list is empty, the
    // answer is -1.
    for (const Case& c : {Case{{0, 2, 0}, 3, 2}, Case{{0, 2, 0}, 1, 2}, Case{{1, 0, 3}, 2, 3},
                          Case{{1, 0, 3}, 1, 1}, Case{{0, 0, 0}, 2, -1}, Case{{}, 1, -1}}) {
        // Both lists get the same counts, so the free and the ad lookup must follow the same rule.
        timers.scCount = c.counts;
        timers.scAdCount = c.counts;
        EXPECT_EQ(timers.checkCardFreeCount(c.id), c.group) << "from group " << c.id;
        EXPECT_EQ(timers.checkCardAdCount(c.id), c.group) << "from group " << c.id;
    }
}

class TipsTest : public CashTimersTest {
  protected:
    TipsTest() {
        canvas = engine::GameObject::Create("Canvas");
        tips = TipsManager::Build(canvas);
    }
    bool BoxShown() const { return tips->_tipsFather->gameObject()->activeSelf(); }
    engine::GameObject* canvas = nullptr;
    TipsManager* tips = nullptr;
};

TEST_F(TipsTest, ATipFadesInHoldsAndFadesOutAndOneAskedMeanwhileIsDropped) {
    tips->ShowTips("Network error");
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(tips->_tips->text(), "Network error");
    Frames(18);  // 0.3 s: faded in
    // The box stops at 0.8 opacity while its text becomes fully opaque.
    EXPECT_NEAR(tips->_tipsFather->color().a, 0.8f, 0.02f);
    EXPECT_NEAR(tips->_tips->color().a, 1.0f, 0.02f);
    tips->ShowTips("second");
    EXPECT_EQ(tips->_tips->text(), "Network error");
    // 18 + 66 frames make 84, which is 1.4 s since the tip was asked for; the 18 frames after that
    // bring it to 102, or 1.7 s.
    Frames(66);  // 1.4 s
    EXPECT_TRUE(BoxShown());
    Frames(18);  // 1.7 s: faded out and hidden
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(tips->tipIsPlaying);
    // Once the first tip has hidden the box, a new one is accepted, here with a colour of its own.
    tips->ShowTips("third", engine::Color(1, 0, 0, 1));
    EXPECT_EQ(tips->_tips->text(), "third");
    EXPECT_EQ(tips->_tips->color().r, 1);
    EXPECT_EQ(tips->_tips->color().g, 0);
}

TEST_F(TipsTest, ATextWiderThanTheBoxGetsTwoLinesOfHeight) {
    tips->ShowTips("short");
    EXPECT_EQ(tips->_tipsFather->transform()->sizeDelta(), (engine::Vector2{808, 116}));
    // Two seconds outlast the first tip. A tip asked for while another plays is dropped, so
    // without this wait the box would keep its one-line height.
    Frames(120);
    tips->ShowTips(std::string(40, 'x'));  // 40 characters of a 40-point font: 1600 > 808
    EXPECT_EQ(tips->_tipsFather->transform()->sizeDelta(), (engine::Vector2{808, 232}));
}

// Congratulations have a box of their own, so the rule that drops a second tip does not hold them
// back. They peak at 0.6 opacity and are gone by 24 + 96 = 120 frames.
TEST_F(TipsTest, CongratulationsShowWhileATipPlays) {
    tips->ShowTips("tip");
    tips->ShowCongratulations("Well done");
    EXPECT_TRUE(tips->_congratulationsFather->gameObject()->activeSelf());
    EXPECT_EQ(tips->_congratulationsTips->text(), "Well done");
    Frames(24);
    EXPECT_NEAR(tips->_congratulationsFather->color().a, 0.6f, 0.02f);
    Frames(96);  // 2.0 s
    EXPECT_FALSE(tips->_congratulationsFather->gameObject()->activeSelf());
}

// A pane kind of its own, so its list starts empty.
class TestPane : public SameParameters<TestPane> {
  public:
    int shows = 0;
    int closes = 0;

  protected:
    void OnShow() override { ++shows; }
    void OnClose() override { ++closes; }
};

TestPane* MakePane(const std::string& name, bool takesTargets = true) {
    engine::GameObject* node = engine::GameObject::Create(name);
    // The node stays inactive until the root and the flag are set, so the pane's first OnShow, run
    // by the activation below, finds it complete.
    node->SetActive(false);
    engine::GameObject* root = engine::GameObject::Create("Root", node);
    auto* pane = node->AddComponent<TestPane>();
    pane->allObj.set(root);
    pane->_addMoveTarget = takesTargets;
    node->SetActive(true);
    return pane;
}

TEST_F(CashTimersTest, FlightsLandOnTheLastShownPaneAndNeverFallBackPastAGoneRoot) {
    // With no pane shown yet there is no target, and the lookup has to cope with that.
    EXPECT_EQ(TestPane::GetMoveEndTransform(), nullptr);
    TestPane* first = MakePane("First");
    TestPane* second = MakePane("Second");
    EXPECT_EQ(TestPane::GetMoveEndTransform(), second->allObj.get()->transform());

    // Hidden, the second leaves the list; shown again it is the newest.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(second->closes, 1);
    EXPECT_EQ(TestPane::GetMoveEndTransform(), first->allObj.get()->transform());
    second->gameObject()->SetActive(true);
    // The activation in MakePane was the first show, so this one makes two.
    EXPECT_EQ(second->shows, 2);
    EXPECT_EQ(TestPane::GetMoveEndTransform(), second->allObj.get()->transform());

    // The newest pane's root destroyed: no target, and the older pane is not used.
    engine::GameObject::Destroy(second->allObj.get());
    Frames(1);
    EXPECT_EQ(TestPane::GetMoveEndTransform(), nullptr);
    // The pane whose root is gone keeps its place at the end of the list, which is why the lookup
    // stops there and does not reach the first pane.
    EXPECT_EQ(TestPane::list->size(), 2u);
}

TEST_F(CashTimersTest, APaneRefusingFlightsIsDroppedFromTheListOnTheWay) {
    TestPane* taking = MakePane("Taking");
    MakePane("Refusing", false);
    EXPECT_EQ(TestPane::GetMoveEndTransform(), taking->allObj.get()->transform());
    // The refusing pane was the newest, so the lookup met it first and removed it for good before
    // it answered with the older one.
    EXPECT_EQ(TestPane::list->size(), 1u);
    // The pane's whole object goes here, not only its root as in the test above, and this time no
    // entry stays in the list.
    engine::GameObject::Destroy(taking->gameObject());
    Frames(1);
    EXPECT_EQ(TestPane::GetMoveEndTransform(), nullptr);
    EXPECT_TRUE(TestPane::list->empty());
}

}  // namespace
}  // namespace RedPacketCumulative
