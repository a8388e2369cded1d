// The number tile, its pool and the two small displays that share its look.
#include "Number/Item/NumberItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../Engine/UI/UITestSupport.h"
#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/NumberColors.h"
#include "Number/Item/NumberShowItem.h"
#include "Number/Item/TileBackgrounds.h"

namespace Number {
namespace {

using engine::GameObject;

// Builds a pool under a canvas box with background 0 selected. The static look is set before the
// pool is made, because tiles take their face from it. The pool gets Init here, so a test that
// calls Init again is doing so for the second time.
class NumberItemTest : public engine::UIFixture {
  protected:
    NumberItemTest() {
        BoardScene::RegisterAssets();
        NumberItemLook::BgId = 0;
        NumberItemLook::BgSprite = engine::Resources::LoadSprite(TileBackgrounds::SpriteName(0));
        box = GameObject::Create("Box", MakeCanvas("Canvas"));
        pool = BoardScene::BuildItemPool(nullptr);
        pool->Init(box);
    }
    // Tweens are cleared first, while the objects they move still exist; the scene goes next, and
    // the resources it uses are reset last.
    ~NumberItemTest() override {
        engine::DOTween::Clear();
        NumberItemLook::BgId = -1;
        NumberItemLook::BgSprite.reset();
        scene.Clear();
        engine::Resources::Reset();
    }
    NumberItem* Take() { return pool->DeItem<NumberItem>(PoolItemType::NumberItem); }

    GameObject* box = nullptr;
    ItemPool* pool = nullptr;
};

// The ids 12 and 25 are accepted, while 0, 26 and -1 leave the id, text and colour of the tile
// alone. Id 12 stands for 2^12 = 4096, drawn in short form as 4K.
TEST_F(NumberItemTest, IdsOutsideTheTableChangeNothing) {
    NumberItem* tile = Take();
    tile->SetType(12);
    EXPECT_EQ(tile->text->text(), "4K");
    EXPECT_EQ(tile->bg->color(), engine::Color::FromRgba8(77, 160, 253));
    for (int id : {0, 26, -1}) {
        tile->SetType(id);
        EXPECT_EQ(tile->id(), 12);
        EXPECT_EQ(tile->text->text(), "4K");
    }
    tile->SetType(25);
    EXPECT_EQ(tile->text->text(), "32W");
    EXPECT_EQ(tile->bg->color(), engine::Color::FromRgba8(177, 60, 19));
}

// Idle tiles come back in the order they were returned: first, then second. The made count stays
// at 2 because neither later Take needs a new tile.
TEST_F(NumberItemTest, PoolReusesTheOldestIdleTileHiddenUnderTheBox) {
    NumberItem* first = Take();
    NumberItem* second = Take();
    EXPECT_FALSE(first->gameObject()->activeSelf());  // its user shows it
    EXPECT_EQ(first->gameObject()->parent(), box);
    first->SetStatus(true);
    pool->EnItem(first);
    pool->EnItem(second);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(Take(), first);
    EXPECT_EQ(Take(), second);
    EXPECT_EQ(pool->MadeCount(PoolItemType::NumberItem), 2);
}

// A tile picks up the shared look when it is taken, not when it is made. The same object comes
// back here with the new sprite and the 180 x 180 size.
TEST_F(NumberItemTest, TileTakenAfterABackgroundChangeGetsTheNewFace) {
    NumberItem* tile = Take();
    EXPECT_EQ(tile->bg->sprite(), NumberItemLook::BgSprite);
    pool->EnItem(tile);
    NumberItemLook::BgId = 4;
    NumberItemLook::BgSprite = engine::Resources::LoadSprite(TileBackgrounds::SpriteName(4));
    NumberItemLook::Size = {180, 180};
    EXPECT_EQ(Take(), tile);
    EXPECT_EQ(tile->bg->sprite(), NumberItemLook::BgSprite);
    EXPECT_EQ(tile->rect->sizeDelta(), engine::Vector2(180, 180));
    // The fixture resets the background fields but not Size, so the test puts the size back
    // itself.
    NumberItemLook::Size = {200, 200};
}

// The new id counts for game logic at once, while the picture follows over eleven fixed steps:
// five to turn away, one to swap the face, five to turn back.
TEST_F(NumberItemTest, ChangeFlipsEdgeOnAndBackOneStepPerFixedStep) {
    NumberItem* tile = Take();
    tile->SetType(3);
    tile->SetStatus(true);
    EXPECT_EQ(tile->Change(7), 7);
    EXPECT_EQ(tile->id(), 7);  // stored at once, drawn halfway
    const double step = engine::Time::kFixedDeltaTime;
    // Frames as long as one fixed step advance the flip by one step each: 18, 36, 54, 72, 90
    // degrees. At 90 the tile is edge-on and still carries the old text, 2^3 = 8.
    for (int i = 1; i <= 5; ++i) {
        Frames(1, step);
        EXPECT_FLOAT_EQ(tile->rect->localEulerAngles().y, 18.0f * i);
    }
    EXPECT_EQ(tile->text->text(), "8");
    // The sixth step swaps the text to 2^7 = 128 while the tile can't be seen from the front.
    Frames(1, step);
    EXPECT_EQ(tile->text->text(), "128");
    // The way back runs through 72, 54, 36 and 18 to 0, so the tile ends flat.
    for (int i = 4; i >= 0; --i) {
        Frames(1, step);
        EXPECT_NEAR(tile->rect->localEulerAngles().y, 18.0f * i, 1e-4);
    }
}

TEST_F(NumberItemTest, PressShrinksAndLeaveSpringsBackToExactlyOne) {
    NumberItem* tile = Take();
    tile->SetStatus(true);
    tile->Press();
    Frames(12);
    EXPECT_FLOAT_EQ(tile->rect->localScale().x, 0.8f);
    tile->Leave();
    Frames(6);
    EXPECT_GT(tile->rect->localScale().x, 1.0f);  // OutBack overshoots
    Frames(6);
    // Compared exactly, unlike the shrunken scale above: a tile that ended a hair off 1 would
    // carry that error into its next press.
    EXPECT_EQ(tile->rect->localScale().x, 1.0f);
}

TEST_F(NumberItemTest, PoolRejectsASecondTemplateOfOneKind) {
    engine::LogCapture log;
    // The module is added after the first Init, so the repeated Init meets a kind it already
    // knows. It reports the error and goes on with the template it has.
    pool->modules.push_back({PoolItemType::NumberItem, "Items/Other"});
    pool->Init(box);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "second template"));
    EXPECT_NE(Take(), nullptr);  // the first one is kept
    // Asking for a kind without a template gives null and an error in the log, so callers have to
    // expect null.
    EXPECT_EQ(pool->DeItem(PoolItemType::HeartenAnimItem), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template"));
}

// Unlike the tile's 4K, this display writes 2^id in full, from 2^1 = 2 up to 2^26 = 67108864. Id 0
// gives an empty text, and id 26, past the tile's last id, borrows the colour of 25.
TEST(NumberShowItemTest, ValueIsWrittenOutInFull) {
    EXPECT_EQ(NumberShowItem::ValueText(1), "2");
    EXPECT_EQ(NumberShowItem::ValueText(12), "4096");
    EXPECT_EQ(NumberShowItem::ValueText(24), "16777216");
    EXPECT_EQ(NumberShowItem::ValueText(26), "67108864");
    EXPECT_EQ(NumberShowItem::ValueText(0), "");
    EXPECT_EQ(NumberColors::ForId(26), NumberColors::ForId(25));
}

}  // namespace
}  // namespace Number

namespace Number {
namespace {

// How far apart two faces look: the mean difference of their pixels' brightness times
// coverage, 0 for the same picture and 1 for white against nothing. The first nine
// backgrounds, told apart by players with difficulty, had pairs from 0.04 to 0.1.
float LookDistance(const engine::Image& a, const engine::Image& b) {
    // Both images need the same size, since the loops and the divisor use the measures of the
    // first one alone.
    double sum = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // Colour is reduced to brightness, so opaque pure red and opaque pure blue both count
            // 1/3 and differ by 0. Two backgrounds that differ in hue alone would fail the test
            // below.
            sum += std::fabs((p.r + p.g + p.b) / 3 * p.a - (q.r + q.g + q.b) / 3 * q.a);
        }
    }
    return static_cast<float>(sum / (a.width * a.height));
}

// A background added under kCount is compared with the others without a change here. Starting j at
// i + 1 takes each pair once and never compares a face with itself.
TEST(TileBackgroundsTest, EveryBackgroundLooksClearlyUnlikeEveryOther) {
    std::vector<engine::Image> faces;
    for (int id = 0; id < TileBackgrounds::kCount; ++id)
        faces.push_back(TileBackgrounds::Paint(id));
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const float distance = LookDistance(faces[i], faces[j]);
            EXPECT_GT(distance, 0.1f) << "backgrounds " << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace Number
