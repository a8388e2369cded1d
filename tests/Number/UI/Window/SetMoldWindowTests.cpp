// The background window: unlocking by gold and by video, the unlock file, confirming.
#include "Engine/Storage/FileUtil.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/TextLookup.h"
#include "Number/UI/Window/MoldItem.h"
#include "Number/UI/Window/SetMoldWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

using engine::FileUtil;

class SetMoldTest : public WindowScene {
  protected:
    explicit SetMoldTest(bool adShow = false) : WindowScene(adShow) {}
    SetMoldWindow* OpenMold() { return Open<SetMoldWindow>(WindowType::SetMold); }
    // A file that can't be read gives an empty text, so a missing file shows up as a failed
    // comparison.
    std::string File() const { return FileUtil::ReadAllText(BgMold::FilePath()).value_or(""); }
    // The 18 frames after the tap let the cards finish growing and shrinking, because the tests
    // read their scales straight afterwards.
    void TapItem(int id) {
        Tap("SetMoldWindow/Content/Card/Items/Item" + std::to_string(id));
        Seconds(0.3);
    }
    // Looks at the button's own switch only; whether its parents are active plays no part.
    bool Shown(SimplenessButton* button) { return button->gameObject()->activeSelf(); }
};

class SetMoldVideoTest : public SetMoldTest {
  protected:
    SetMoldVideoTest() : SetMoldTest(true) {}
};

TEST_F(SetMoldTest, MissingFileUnlocksTheFirstBackground) {
    SetMoldWindow* window = OpenMold();
    // Opening alone creates the file. It is compared as a whole text, so the four-space indent and
    // the line breaks are part of what is expected.
    EXPECT_EQ(File(), "{\n    \"list\": [\n        0\n    ]\n}");
    EXPECT_FALSE(window->items[0]->isLock);
    for (int id = 1; id < SetMoldWindow::kItemCount; ++id)
        EXPECT_TRUE(window->items[id]->isLock) << id;
    EXPECT_TRUE(Shown(window->confirm));
    EXPECT_FALSE(Shown(window->n));
}

TEST_F(SetMoldTest, SelectedCardGrowsAndShowsItsTickOnlyWhenUnlocked) {
    SetMoldWindow* window = OpenMold();
    EXPECT_FLOAT_EQ(window->items[0]->rect->localScale().x, 1.1f);
    EXPECT_TRUE(window->items[0]->v->activeSelf());
    // Card 4 is still locked in a fresh store, so selecting it takes away both the confirm and the
    // close button.
    TapItem(4);
    EXPECT_FLOAT_EQ(window->items[4]->rect->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(window->items[0]->rect->localScale().x, 1.0f);
    EXPECT_FALSE(window->items[4]->v->activeSelf());
    EXPECT_FALSE(window->items[0]->v->activeSelf());
    EXPECT_TRUE(Shown(window->y));
    EXPECT_TRUE(Shown(window->n));
    EXPECT_FALSE(Shown(window->confirm));
    EXPECT_FALSE(Shown(window->close));
}

TEST_F(SetMoldTest, GoldShortOfThePriceShowsTheToastAndChangesNothing) {
    // One coin below the price of 400, the largest purse that must still be refused.
    data->gameConfig.set_Gold(399);
    SetMoldWindow* window = OpenMold();
    // Read after opening and not before, since opening writes the file itself.
    const std::string before = File();
    TapItem(4);
    Tap("SetMoldWindow/Content/N");
    EXPECT_EQ(hints->CurrentText(), CashText("goldLimit"));
    EXPECT_EQ(Gold(), 399);
    EXPECT_EQ(File(), before);
    EXPECT_TRUE(window->items[4]->isLock);
    EXPECT_TRUE(Shown(window->n));
}

TEST_F(SetMoldTest, GoldUnlockCostsThePriceAndConfirmSwitchesTheTiles) {
    // Exactly the price: 400 - 400 = 0 shows that a purse equal to the price is enough.
    data->gameConfig.set_Gold(400);
    SetMoldWindow* window = OpenMold();
    TapItem(4);
    Tap("SetMoldWindow/Content/N");
    EXPECT_EQ(Gold(), 0);
    // The new id is added behind those already in the list, and the file is written at the unlock,
    // before anything is confirmed.
    EXPECT_EQ(File(), "{\n    \"list\": [\n        0,\n        4\n    ]\n}");
    EXPECT_FALSE(window->items[4]->isLock);
    EXPECT_TRUE(window->items[4]->v->activeSelf());
    EXPECT_TRUE(Shown(window->confirm));
    Seconds(0.3);
    Tap("SetMoldWindow/Content/Confirm");
    // Stored gives -1 for a missing key, so 4 proves a write. The choice has to reach both the
    // saved key and the static BgId.
    EXPECT_EQ(Stored(SavedKeys::BgSelectIdKey), 4);
    EXPECT_EQ(NumberItemLook::BgId, 4);
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::SetMold));
}

// The player starts with no gold and ends with 200, half of the price of 400: this way of
// unlocking pays the player instead of charging.
TEST_F(SetMoldTest, VideoUnlockWithoutVideosUnlocksAndPaysHalfThePrice) {
    SetMoldWindow* window = OpenMold();
    TapItem(7);
    Tap("SetMoldWindow/Content/Y");
    EXPECT_EQ(Gold(), 200);
    EXPECT_FALSE(window->items[7]->isLock);
    EXPECT_EQ(File(), "{\n    \"list\": [\n        0,\n        7\n    ]\n}");
}

// Videos are on without an ad layer that has one ready, so neither the unlock nor the 200 gold may
// happen.
TEST_F(SetMoldVideoTest, RefusedVideoShowsTheTipAndUnlocksNothing) {
    SetMoldWindow* window = OpenMold();
    TapItem(7);
    Tap("SetMoldWindow/Content/Y");
    EXPECT_EQ(hints->CurrentText(), CashText("视频失败"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(window->items[7]->isLock);
}

TEST_F(SetMoldVideoTest, WatchedVideoUnlocks) {
    auto ads = UseReadyAds();
    SetMoldWindow* window = OpenMold();
    TapItem(2);
    Tap("SetMoldWindow/Content/Y");
    ASSERT_EQ(ads->placements, std::vector<std::string>{"Revive"});
    // Asking for the video changes nothing yet; the unlock and the gold both come from the
    // listener that Finish calls.
    EXPECT_TRUE(window->items[2]->isLock);
    ads->Finish();
    EXPECT_FALSE(window->items[2]->isLock);
    EXPECT_EQ(Gold(), 200);
}

// Background 0 is already active in a fresh store, so confirming it writes no key. HasKey is used
// because reading a value couldn't tell a missing key from a default. The window closes all the
// same.
TEST_F(SetMoldTest, ConfirmingTheActiveBackgroundChangesNothing) {
    OpenMold();
    Tap("SetMoldWindow/Content/Confirm");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKeys::BgSelectIdKey));
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::SetMold));
}

TEST_F(SetMoldTest, UnlockedListSurvivesAndCorruptFileReadsAsNone) {
    // The ids are out of order on purpose: 5 and 3 must both be unlocked, whatever their place in
    // the list, while 4 stays locked.
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(BgMold::FilePath(), "{\"list\": [0, 5, 3]}"));
    SetMoldWindow* window = OpenMold();
    EXPECT_FALSE(window->items[5]->isLock);
    EXPECT_FALSE(window->items[3]->isLock);
    EXPECT_TRUE(window->items[4]->isLock);
    // The window has to close first, so that the second OpenMold is a real opening that reads the
    // file again.
    Tap("SetMoldWindow/Content/Close");
    Seconds(0.5);

    // Valid JSON, but with a text where the list belongs. It counts as no unlocks at all, so
    // opening writes the same file as for a new player.
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(BgMold::FilePath(), "{\"list\": \"oops\"}"));
    engine::LogCapture log;
    OpenMold();
    EXPECT_EQ(File(), "{\n    \"list\": [\n        0\n    ]\n}");
}

}  // namespace
}  // namespace Number::testing
