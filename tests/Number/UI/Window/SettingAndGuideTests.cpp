// The settings window's switches and buttons, and the first-run guide.
#include <ostream>

#include "Number/GameConfigs/SavedKeys.h"
#include "Number/UI/Window/AudioSetItem.h"
#include "Number/UI/Window/SettingWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

using engine::Vector2;

class SettingTest : public WindowScene {};

// The name ends the path of the object to tap, the key is where the switch is saved, and the index
// is its place in audioSetItems. All three must describe the same switch.
struct SwitchCase {
    const char* name;
    const char* key;
    int index;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingSwitchTest : public SettingTest, public ::testing::WithParamInterface<SwitchCase> {};

// The saved value is inverted: 1 means off and 0 means on. A store without the key therefore has
// to show the switch as on.
TEST_P(SettingSwitchTest, TapStoresTheInvertedKeyAndShowsTheLook) {
    const SwitchCase& c = GetParam();
    auto* window = Open<SettingWindow>(WindowType::Setting);
    // In each switch showItem[0] is the look for on and showItem[1] the look for off.
    AudioSetItem* item = window->audioSetItems[c.index];
    EXPECT_TRUE(item->showItem[0]->activeSelf());  // on by default
    const std::string path = std::string("SettingWindow/Content/Card/Body/") + c.name;
    Tap(path);
    EXPECT_EQ(Stored(c.key), 1);  // off
    EXPECT_FALSE(item->showItem[0]->activeSelf());
    EXPECT_TRUE(item->showItem[1]->activeSelf());
    Seconds(0.2);
    // The second tap must write 0 and not remove the key, since Stored would give -1 for a missing
    // one.
    Tap(path);
    EXPECT_EQ(Stored(c.key), 0);
    EXPECT_TRUE(item->showItem[0]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingSwitchTest,
                         ::testing::Values(SwitchCase{"Sound", SavedKeys::SoundIsOnKey, 0},
                                           SwitchCase{"Music", SavedKeys::MusicIsOnKey, 1},
                                           SwitchCase{"Shake", SavedKeys::ShakeIsOnKey, 2}));

TEST_F(SettingTest, SwitchesReadTheStoreEachTimeTheWindowOpens) {
    // The windows were already built by the fixture's constructor, so this value can only be seen
    // if opening reads the store again. The sound switch, whose key isn't touched, must stay on.
    engine::PlayerPrefs::SetInt(SavedKeys::MusicIsOnKey, 1);
    auto* window = Open<SettingWindow>(WindowType::Setting);
    EXPECT_TRUE(window->audioSetItems[1]->showItem[1]->activeSelf());
    EXPECT_TRUE(window->audioSetItems[0]->showItem[0]->activeSelf());
}

TEST_F(SettingTest, LayoutHidesTheLeaderboardAndRowsTheButtons) {
    // The window is fetched without being shown, so the layout has to be in place before the first
    // opening.
    auto* window = Window<SettingWindow>(WindowType::Setting);
    EXPECT_FALSE(window->rankBtn->gameObject()->activeSelf());
    EXPECT_EQ(window->homeBtn->transform()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(window->restartBtn->transform()->anchoredPosition(), (Vector2{0, -250}));
    // Three switches, 250 apart and centred on 0, stand 250 above the home button; the restart
    // button is the same distance below it.
    const float xs[] = {-250, 0, 250};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->audioSetItems[i]->transform()->anchoredPosition(), (Vector2{xs[i], 250}));
        EXPECT_EQ(window->_audioPos[i].y, 250);
    }
}

TEST_F(SettingTest, RestartStartsAFreshBoardAndCloses) {
    // A score other than 0 is needed to make the reset visible.
    data->gameConfig.SetScore(120);
    Open<SettingWindow>(WindowType::Setting);
    Tap("SettingWindow/Content/Card/Body/RestartBtn");
    EXPECT_EQ(data->gameConfig.Score(), 0);
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 1);  // the fresh board is built
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Setting));
}

TEST_F(SettingTest, HomeAndCloseOnlyClose) {
    for (const char* path :
         {"SettingWindow/Content/Card/Body/HomeBtn", "SettingWindow/Content/Card/Close"}) {
        // Each button closes the window, so every pass has to open it again.
        Open<SettingWindow>(WindowType::Setting);
        Tap(path);
        Seconds(0.5);
        EXPECT_FALSE(IsOpen(WindowType::Setting)) << path;
    }
}

class GuideTest : public WindowScene {
  protected:
    // Only fetches the guide. It is opened by the board itself: ShowMap reaches it through the
    // outlets wired in WireBoard.
    NoviceGuideWindow* Guide() { return Window<NoviceGuideWindow>(WindowType::NoviceGuide); }
};

TEST_F(GuideTest, NewPlayerSeesTheHandSlideToTheHintedTileAndTapIt) {
    // The empty store of a fresh fixture makes a new player; without that the guide wouldn't open
    // and the rest would have nothing to look at.
    ASSERT_TRUE(data->gameConfig.IsNewPlayer());
    game->ShowMap();
    ASSERT_TRUE(IsOpen(WindowType::NoviceGuide));
    NoviceGuideWindow* guide = Guide();
    const Vector2 tile = guide->item->anchoredPosition();
    const Vector2 realSize = data->viewConfig.realSize;
    // Positions count from the centre, so the hand starts in the lower right corner: a screen of
    // 1000 by 2000 would give (500, -1000).
    EXPECT_EQ(guide->hand->anchoredPosition(), (Vector2{realSize.x * 0.5f, -realSize.y * 0.5f}));
    EXPECT_FALSE(guide->clickAnim->gameObject()->activeSelf());
    Seconds(0.6);
    EXPECT_NEAR(guide->hand->anchoredPosition().x, tile.x, 0.01);
    EXPECT_NEAR(guide->hand->anchoredPosition().y, tile.y, 0.01);
    // The slide ends within the 36 frames above; one more frame is needed for the tap to begin,
    // with its animation shown and the hand already shrinking.
    Frames(1);
    EXPECT_TRUE(guide->clickAnim->gameObject()->activeSelf());
    EXPECT_LT(guide->hand->localScale().x, 1);  // the tap's punch
    // 36 + 1 + 78 = 115 frames have now run, one more than the 114 of the loop, so the hand has
    // only just left the right edge.
    Seconds(1.3);  // past the end of the 1.9 s loop: the hand starts over
    EXPECT_FALSE(guide->clickAnim->gameObject()->activeSelf());
    EXPECT_GT(guide->hand->anchoredPosition().x, tile.x);
}

TEST_F(GuideTest, TappingTheHintedTileEndsTheGuideForGoodAndMerges) {
    game->ShowMap();
    NoviceGuideWindow* guide = Guide();
    ASSERT_EQ(data->gameConfig.Score(), 0);
    Tap("NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn");
    // The flag is saved on the tap, before the merge has played out, so leaving the game at this
    // point wouldn't bring the guide back.
    EXPECT_EQ(Stored(SavedKeys::NewPlayerKey), 1);
    EXPECT_FALSE(data->gameConfig.IsNewPlayer());
    EXPECT_FALSE(guide->hand->gameObject()->activeSelf());
    // 180 frames leave room for the guide to close and for the merge on the board to reach the
    // score.
    Seconds(3);
    EXPECT_FALSE(IsOpen(WindowType::NoviceGuide));
    EXPECT_GT(data->gameConfig.Score(), 0);  // the tap merged on the board
    game->ShowMap();                         // the next display of the board has no guide
    EXPECT_FALSE(IsOpen(WindowType::NoviceGuide));
}

}  // namespace
}  // namespace Number::testing
