// The touch zone through the real pointer pipeline: which cell a finger picks, clamping
// off the board, clicks after drags, cancel onto untagged objects, and no touch while off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Engine/UI/Image.h"

namespace Number {
namespace {

using testing::Board;
using ::testing::Contains;
using ::testing::Not;

const BoardTypes kBoard = Board({
    "6 7 8 5 5",
    "9 10 11 12 13",
    "14 15 16 17 18",
    "19 20 21 22 23",
    "1 1 2 3 4",
});

class TouchTest : public testing::BoardFixture {
  protected:
    void SetUp() override {
        Build(kBoard, 3);
        // A bar under the board that is not part of the touch zone.
        engine::GameObject* bar = engine::GameObject::Create("Bottom", canvas);
        bar->transform()->set_anchorMin({0, 0});
        bar->transform()->set_anchorMax({1, 0});
        bar->transform()->set_pivot({0.5f, 0});
        bar->transform()->set_sizeDelta({0, 200});
        bar->AddComponent<engine::UI::Image>();
        game->_event.SetPropClickStatus = [](bool) {};
        presses.clear();
        TouchEvent spy;
        spy.Press = [this](UiIndex idx) {
            presses.push_back("press " + std::to_string(idx.ToNumber()));
            game->Press(idx);
        };
        spy.Click = [this](UiIndex idx) {
            presses.push_back("click " + std::to_string(idx.ToNumber()));
            game->Click(idx);
        };
        spy.Leave = [this](UiIndex idx) {
            presses.push_back("leave " + std::to_string(idx.ToNumber()));
            game->Leave(idx);
        };
        game->touch->InitEvent(spy);
    }
    std::vector<std::string> presses;
};

TEST_F(TouchTest, CellUnderTheFingerClampedIntoTheBoard) {
    // Board: x 40..1040, y 364..1364 (y up) on the 1080 x 1920 screen.
    struct Case {
        engine::Vector2 at;
        int cell;
    };
    const Case cases[] = {
        {{140, 464}, 0},   {{939, 1263}, 24}, {{241, 464}, 1},
        {{241, 565}, 6},   {{10, 464}, 0},  // left of the board
        {{1075, 600}, 9},                   // right of the board
        {{540, 380}, 2},                    // bottom row, just inside
        {{540, 1420}, 22},                  // above the board, inside the zone
        {{20, 1380}, 20},                   // above and left: the corner cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(game->touch->GetIndex(c.at).ToNumber(), c.cell);
    }
    // Through the event system: pressed on the frame just left of the board (the zone is
    // the frame, x 26..1054), column 0.
    Down({30, 464});
    EXPECT_THAT(presses, Contains("press 0"));
    EXPECT_TRUE(game->touch->mask->activeSelf());
    EXPECT_EQ(game->touch->mask->transform()->anchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(TouchTest, ReleaseClicksThePressedCellWherevertheFingerWent) {
    const engine::Vector2 start = CellPoint(0, 0);
    Down(start);
    Move(start + engine::Vector2(30, 0));
    Move(CellPoint(2, 2));  // still inside the zone: the press holds
    Up(CellPoint(2, 2));
    EXPECT_THAT(presses, Contains("click 0"));
    EXPECT_THAT(presses, Not(Contains("leave 0")));
    EXPECT_TRUE(game->busy());  // the 1s merge
    EXPECT_FALSE(game->touch->mask->activeSelf());
}

TEST_F(TouchTest, DragOffTheZoneCancelsThePress) {
    const engine::Vector2 start = CellPoint(0, 0);
    Down(start);
    EXPECT_LT(Tile(0)->rect->localScale().x, 1.0f + 1e-6f);
    Move({start.x, 100});  // onto the bar below
    EXPECT_THAT(presses, Contains("leave 0"));
    EXPECT_TRUE(Called("sound buttonUp"));
    Up({start.x, 100});
    EXPECT_THAT(presses, Not(Contains("click 0")));
    EXPECT_FALSE(game->busy());
    Frames(20);
    EXPECT_FLOAT_EQ(Tile(0)->rect->localScale().x, 1);  // sprang back
}

TEST_F(TouchTest, NothingHappensWhileTouchIsOff) {
    game->SetTouchStatus(false);
    Down(CellPoint(0, 0));
    game->SetTouchStatus(true);  // switched back on mid-press: the release still does nothing
    Up(CellPoint(0, 0));
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(Called("sound buttonDown"));
    EXPECT_FALSE(game->busy());
}

TEST_F(TouchTest, TapWithoutAMergeSpringsBack) {
    TapCell(2, 2);
    EXPECT_THAT(presses, Contains("click 12"));
    EXPECT_FALSE(game->busy());
    EXPECT_TRUE(Called("vibrate 24"));
    EXPECT_TRUE(Called("vibrate 30"));
    EXPECT_TRUE(TouchOn());
}

}  // namespace
}  // namespace Number
