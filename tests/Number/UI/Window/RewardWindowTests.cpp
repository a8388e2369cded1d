// The new-number and level-up windows: what they show, their reward buttons with and
// without videos, the glow, the slide of the new level, and what closing grants.
#include <cmath>
#include <ostream>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Number/Manager/TextLookup.h"
#include "Number/UI/Window/LevelUpWindow.h"
#include "Number/UI/Window/NewNumberWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

using engine::Vector2;

// With videos off, the default here, the video button pays without showing anything; the derived
// fixture covers the other path.
class RewardWindowTest : public WindowScene {
  protected:
    explicit RewardWindowTest(bool adShow = false) : WindowScene(adShow) {}

    // The highest id must be set before the window opens, because the shown number and the button
    // layout depend on it.
    NewNumberWindow* OpenNewNumber(int highestId) {
        data->gameConfig.set_HighestId(highestId);
        return Open<NewNumberWindow>(WindowType::NewNumber);
    }
};

class RewardWindowVideoTest : public RewardWindowTest {
  protected:
    RewardWindowVideoTest() : RewardWindowTest(true) {}
};

// One row of the layout table: the id reached, whether the video button is active, and where the
// plain button is then anchored.
struct NewNumberLayoutCase {
    int highestId;
    bool videoShown;
    Vector2 plainButton;
};

// GoogleTest finds this overload by argument type and uses it to name the case in its output, for
// example id5, instead of dumping the bytes of the struct.
void PrintTo(const NewNumberLayoutCase& c, std::ostream* out) {
    *out << "id" << c.highestId;
}

class NewNumberLayoutTest : public RewardWindowTest,
                            public ::testing::WithParamInterface<NewNumberLayoutCase> {};

TEST_P(NewNumberLayoutTest, VideoButtonFromSixOnAndPlainButtonBelowIt) {
    const NewNumberLayoutCase& c = GetParam();
    NewNumberWindow* window = OpenNewNumber(c.highestId);
    EXPECT_EQ(window->y->gameObject()->activeSelf(), c.videoShown);
    EXPECT_EQ(window->n->transform()->anchoredPosition(), c.plainButton);
    EXPECT_EQ(window->goldAward->text(), "     +100");
    EXPECT_EQ(window->item->typeId(), c.highestId);
    // The id is the exponent of the number shown: 5 stands for 32 and 12 for 4096. Powers of two
    // are exact in a float, so the formatted text can be compared literally.
    const float value = std::pow(2.0f, static_cast<float>(c.highestId));
    EXPECT_EQ(window->hint->text(),
              engine::CSharpFormat::Format(PuzzleText("恭喜你合成到"), value));
}

// Ids 5 and 6 sit on either side of the threshold. With the video button present, the plain one
// moves down by 100 units.
INSTANTIATE_TEST_SUITE_P(Ids, NewNumberLayoutTest,
                         ::testing::Values(NewNumberLayoutCase{5, false, {0, -600}},
                                           NewNumberLayoutCase{6, true, {0, -700}},
                                           NewNumberLayoutCase{12, true, {0, -700}}));

TEST_F(RewardWindowTest, PlainButtonPaysTheAwardAndClosingGrantsExperienceAndRaisesSmallNumbers) {
    // Starting from 50 shows that the award is added to the gold and does not replace it: 50 + 100
    // = 150.
    data->gameConfig.set_Gold(50);
    OpenNewNumber(12);  // small numbers are those below 12 - 8 = 4
    ASSERT_TRUE(IsOpen(WindowType::NewNumber));
    Tap("NewNumberWindow/Content/N");
    EXPECT_EQ(Gold(), 150);
    // Leaves time for the closing motion and for what follows it, as the experience and the raised
    // tiles are checked only afterwards.
    Seconds(1.5);
    EXPECT_FALSE(IsOpen(WindowType::NewNumber));
    EXPECT_EQ(data->gameConfig.Experience(), 20);
    for (int id : game->numberMap().types())
        EXPECT_GE(id, data->gameConfig.RandomMinValue());
}

// The closing window's 20 experience finishes the level: the level-up window (and its
// award) must follow, though the new-number window is still on its way out.
TEST_F(RewardWindowTest, ExperienceGrantedOnClosingThatFinishesALevelOpensLevelUp) {
    // Ten short of the level, so the 20 granted on closing overshoots it by 10 and must still
    // count as one level gained.
    data->gameConfig.set_Experience(data->gameConfig.MaxExperience() - 10);
    OpenNewNumber(8);
    Tap("NewNumberWindow/Content/N");
    Seconds(1.5);
    EXPECT_FALSE(IsOpen(WindowType::NewNumber));
    EXPECT_EQ(data->gameConfig.Level(), 1);
    EXPECT_TRUE(IsOpen(WindowType::LevelUp));
}

TEST_F(RewardWindowTest, VideoButtonWithoutVideosPaysTenTimesAtOnce) {
    OpenNewNumber(8);
    Tap("NewNumberWindow/Content/Y");
    // Ten times the plain award of 100, already paid when the tap returns.
    EXPECT_EQ(Gold(), 1000);
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::NewNumber));
    EXPECT_EQ(data->gameConfig.Experience(), 20);
}

TEST_F(RewardWindowTest, ButtonsWaitForTheOpeningMotion) {
    data->gameConfig.set_HighestId(8);
    // Shown directly, because the test needs to catch the window before its opening motion is
    // over.
    view->ShowWindow(WindowType::NewNumber);
    Frames(2);  // still growing
    Tap("NewNumberWindow/Content/N");
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(IsOpen(WindowType::NewNumber));
    Frames(30);
    Tap("NewNumberWindow/Content/N");
    // Exactly one award: the early tap was dropped and not kept for later, or the gold would be
    // 200.
    EXPECT_EQ(Gold(), 100);
}

TEST_F(RewardWindowVideoTest, RefusedVideoShowsTheTipAndKeepsTheWindow) {
    OpenNewNumber(8);
    Tap("NewNumberWindow/Content/Y");
    EXPECT_EQ(hints->CurrentText(), CashText("视频失败"));
    EXPECT_EQ(Gold(), 0);
    Seconds(1);
    EXPECT_TRUE(IsOpen(WindowType::NewNumber));
    // Experience comes with closing, so a refusal that leaves the window open must not grant any.
    EXPECT_EQ(data->gameConfig.Experience(), 0);
}

TEST_F(RewardWindowVideoTest, WatchedVideoPaysTenTimesAndCloses) {
    auto ads = UseReadyAds();
    OpenNewNumber(8);
    Tap("NewNumberWindow/Content/Y");
    ASSERT_EQ(ads->placements, std::vector<std::string>{"newNumber"});
    EXPECT_EQ(Gold(), 0);  // nothing before the video is over
    EXPECT_TRUE(IsOpen(WindowType::NewNumber));
    ads->Finish();
    // No frame runs between Finish() and this check, so the payment has to happen inside the
    // video's completion callback.
    EXPECT_EQ(Gold(), 1000);
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::NewNumber));
}

TEST_F(RewardWindowTest, GlowGrowsTurnsWhileOpenAndIsResetWhenClosed) {
    data->gameConfig.set_HighestId(8);
    view->ShowWindow(WindowType::NewNumber);
    NewNumberWindow* window = Window<NewNumberWindow>(WindowType::NewNumber);
    // Read before the first frame, when the glow still has its starting scale.
    EXPECT_EQ(window->light->localScale().x, 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(window->light->localScale().x, 1);
    const float before = window->light->localEulerAngles().z;
    Seconds(1);
    // The glow turns 60 degrees a second. Measuring the difference leaves open how far it has
    // already turned by the time it is full size.
    EXPECT_NEAR(window->light->localEulerAngles().z - before, 60, 0.5);
    Tap("NewNumberWindow/Content/N");
    Seconds(0.5);
    // Both the angle and the scale must return to zero, so that the next opening grows the glow
    // from nothing again.
    EXPECT_EQ(window->light->localEulerAngles().z, 0);
    EXPECT_EQ(window->light->localScale().x, 0);
}

TEST_F(RewardWindowTest, LevelUpShowsBothLevelsAndSlidesTheNewOneUp) {
    // The stored level is the one just reached; the left label shows the level before it, 3 - 1 =
    // 2.
    data->gameConfig.set_Level(3);
    view->ShowWindow(WindowType::LevelUp);
    auto* window = Window<LevelUpWindow>(WindowType::LevelUp);
    EXPECT_EQ(window->left->text(), "lv.2");
    EXPECT_EQ(window->right->text(), "lv.3");
    EXPECT_EQ(window->goldAward->text(), "     +100");
    EXPECT_EQ(window->up->anchoredPosition(), (Vector2{0, -100}));
    // At 0.6 seconds the label must be strictly between its two ends. Half the slide takes 0.3
    // seconds, so the whole ends at about 0.9, and the last check at 1.0 finds it at rest.
    Seconds(0.3 + 0.3);  // the opening, then half the slide
    EXPECT_GT(window->up->anchoredPosition().y, -100);
    EXPECT_LT(window->up->anchoredPosition().y, 0);
    Seconds(0.4);
    EXPECT_EQ(window->up->anchoredPosition(), (Vector2{0, 0}));
}

// The button is the name of a child of the window's content, used both to build the tap path and
// to label the case.
struct LevelUpRewardCase {
    const char* button;
    int gold;
};

void PrintTo(const LevelUpRewardCase& c, std::ostream* out) {
    *out << c.button;
}

class LevelUpRewardTest : public RewardWindowTest,
                          public ::testing::WithParamInterface<LevelUpRewardCase> {};

TEST_P(LevelUpRewardTest, ButtonPaysItsAwardAndCloses) {
    data->gameConfig.set_Level(1);
    Open<LevelUpWindow>(WindowType::LevelUp);
    Tap(std::string("LevelUpWindow/Content/") + GetParam().button);
    // Checked before any time passes, so the award must come from the tap and not from the closing
    // of the window.
    EXPECT_EQ(Gold(), GetParam().gold);
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::LevelUp));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelUpRewardTest,
                         ::testing::Values(LevelUpRewardCase{"N", 100},
                                           LevelUpRewardCase{"Y", 1000}));

TEST_F(RewardWindowVideoTest, LevelUpVideoAsksForTheLevelUpPlacement) {
    auto ads = UseReadyAds();
    data->gameConfig.set_Level(1);
    Open<LevelUpWindow>(WindowType::LevelUp);
    Tap("LevelUpWindow/Content/Y");
    // The placement name differs from the new-number window's, so a mix-up between the two reward
    // windows fails here.
    ASSERT_EQ(ads->placements, std::vector<std::string>{"levelUp"});
    EXPECT_EQ(Gold(), 0);
    ads->Finish();
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(RewardWindowVideoTest, LevelUpRefusedVideoGivesNothing) {
    data->gameConfig.set_Level(1);
    Open<LevelUpWindow>(WindowType::LevelUp);
    // UseReadyAds() is not called in this test, so the request is refused and the tip appears at
    // once.
    Tap("LevelUpWindow/Content/Y");
    EXPECT_EQ(hints->CurrentText(), CashText("视频失败"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(IsOpen(WindowType::LevelUp));
}

}  // namespace
}  // namespace Number::testing
