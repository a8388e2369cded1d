/*
 * Checks how a view configuration turns the screen size into canvas and board measures, and how it
 * shares the chosen tile background. The layout tests set a global screen size first, since Init
 * reads it, and then compare the fields and NumberItemLook::Size with worked-out values. The
 * background tests go through the settings store and the static NumberItemLook fields, which
 * outlive a single test. The fixture therefore resets the store and the background fields around
 * each test.
 */
#include "Number/GameConfigs/ViewConfig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/GameConfigs/SavedKeys.h"

namespace Number {
namespace {

using engine::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

class ViewConfigTest : public ::testing::Test {
  protected:
    // BgId -1 and a null sprite stand for "nothing published yet", so a value found after Init was
    // put there by that Init and not by an earlier test.
    ViewConfigTest() {
        engine::PlayerPrefs::DeleteAll();
        NumberItemLook::BgId = -1;
        NumberItemLook::BgSprite = nullptr;
    }
    // The screen size is global to the process; leaving it at 1600 x 1200, say, would change the
    // layout seen by whatever test runs next.
    ~ViewConfigTest() override {
        engine::Screen::SetSize(1080, 1920);
        engine::PlayerPrefs::DeleteAll();
        NumberItemLook::BgSprite = nullptr;
    }
    // Every call makes a new object, and EXPECT_EQ on shared pointers compares addresses, so a
    // test can tell exactly which sprite was published.
    static std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
        return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Image>(2, 2));
    }
};

TEST_F(ViewConfigTest, ReferenceScreenKeepsTheReferenceLayout) {
    engine::Screen::SetSize(1080, 1920);
    ViewConfig view;
    view.Init();
    EXPECT_EQ(view.matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(view.scaleFactor, 1.0f);
    ExpectNear(view.realSize, {1080, 1920});
    ExpectNear(view.gameBoxSize, {1000, 1000});
    ExpectNear(view.gameBoxOffset, {0, -96});
    ExpectNear(NumberItemLook::Size, {200, 200});
}

TEST_F(ViewConfigTest, TallScreenMatchesWidthAndKeepsTheWholeReferenceWidth) {
    engine::Screen::SetSize(1080, 2340);
    ViewConfig view;
    view.Init();
    EXPECT_EQ(view.matchWidthOrHeight, 0.0f);  // relatively taller than 1080 x 1920
    EXPECT_FLOAT_EQ(view.scaleFactor, 1.0f);
    ExpectNear(view.phoneSize, {1080, 2340});
    ExpectNear(view.realSize, {1080, 2340});
    ExpectNear(view.gameContentSize, {0, 1080});
    ExpectNear(view.gameBoxSize, {1000, 1000});
    ExpectNear(view.gameBoxBgSize, {1028, 1038});
    ExpectNear(NumberItemLook::Size, {200, 200});
    // The offset grows with the canvas height: -96 * 2340 / 1920 = -117.
    ExpectNear(view.gameBoxOffset, {0, -96 * 2340.0f / 1920});
}

TEST_F(ViewConfigTest, NarrowerTallScreenScalesTheBoardByItsCanvasWidth) {
    engine::Screen::SetSize(540, 1170);
    ViewConfig view;
    view.Init();
    EXPECT_FLOAT_EQ(view.scaleFactor, 0.5f);
    // Canvas units are pixels divided by the scale: 540 / 0.5 = 1080 and 1170 / 0.5 = 2340, so the
    // board keeps its 1000 units on half the pixels.
    ExpectNear(view.realSize, {1080, 2340});
    ExpectNear(view.gameBoxSize, {1000, 1000});
}

TEST_F(ViewConfigTest, WideScreenMatchesHeightAndKeepsTheBoardSize) {
    engine::Screen::SetSize(1600, 1200);  // 0.75 <= 1.35
    ViewConfig view;
    view.Init();
    EXPECT_EQ(view.matchWidthOrHeight, 1.0f);
    EXPECT_NEAR(view.scaleFactor, 1200.0f / 1920.0f, 1e-5f);
    // With the height matched, the scale is 1200 / 1920 = 0.625, and the canvas is 1600 / 0.625 =
    // 2560 wide and 1920 high. The height equals the reference, so the offset stays at -96.
    ExpectNear(view.realSize, {2560, 1920});
    ExpectNear(view.gameBoxSize, {1000, 1000});
    ExpectNear(view.gameBoxOffset, {0, -96});
}

TEST_F(ViewConfigTest, BackgroundIsReadOnceAndPublishedWithItsSprite) {
    engine::PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, 1);
    ViewConfig view;
    view.itemBgs = {Sprite("bg0"), Sprite("bg1"), Sprite("bg2")};
    view.Init();
    EXPECT_EQ(view.BgId(), 1);
    EXPECT_EQ(NumberItemLook::BgId, 1);
    EXPECT_EQ(NumberItemLook::BgSprite, view.itemBgs[1]);

    view.SetBgSprite(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::BgSelectIdKey), 2);
    EXPECT_EQ(NumberItemLook::BgSprite, view.itemBgs[2]);

    // Three sprites allow the ids 0 to 2. An id outside that range leaves the selection and the
    // shared sprite as they were.
    view.SetBgSprite(3);  // no sprite for it
    view.SetBgSprite(-1);
    EXPECT_EQ(view.BgId(), 2);
    EXPECT_EQ(NumberItemLook::BgSprite, view.itemBgs[2]);

    // Once read, the cached id is used, not the store.
    engine::PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, 0);
    EXPECT_EQ(view.BgId(), 2);
}

// The stored id is published even when there is no sprite list to look it up in; the sprite then
// stays null.
TEST_F(ViewConfigTest, WithoutSpritesNoBackgroundIsShared) {
    engine::PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, 4);
    ViewConfig view;
    view.Init();
    EXPECT_EQ(NumberItemLook::BgId, 4);
    EXPECT_EQ(NumberItemLook::BgSprite, nullptr);
}

}  // namespace
}  // namespace Number
