// The board under the windows in the assembled scene: the tiles live on the game panel's
// canvas, so every window (its dimming first) draws over every tile, including tiles the
// pool hands out while the window is open, and a drawn frame shows the bottom row dimmed
// and covered by the window's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../../Engine/UI/UITestSupport.h"
#include "../../Support/GameSceneFixture.h"
#include "Engine/Render/SdlRenderDevice.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/NumberItem.h"

namespace Number {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

bool Under(const GameObject* node, const GameObject* root) {
    for (; node; node = node->parent()) {
        if (node == root)
            return true;
    }
    return false;
}

// The graphics one frame draws, in the order it draws them.
class DrawList : private engine::CanvasWalk::Visitor {
  public:
    explicit DrawList(engine::CanvasWalk& walk) {
        for (const engine::CanvasBatch& batch : walk.Prepare())
            walk.Walk(batch, engine::CanvasWalk::Purpose::Draw, *this);
    }
    // Index of the first / last drawn graphic on `root` or below it; -1 when none is.
    int First(const GameObject* root) const {
        for (size_t i = 0; i < drawn_.size(); ++i) {
            if (Under(drawn_[i], root))
                return static_cast<int>(i);
        }
        return -1;
    }
    int Last(const GameObject* root) const {
        for (size_t i = drawn_.size(); i-- > 0;) {
            if (Under(drawn_[i], root))
                return static_cast<int>(i);
        }
        return -1;
    }

  private:
    void Visit(engine::Graphic& graphic, const engine::GraphicState&, bool visible) override {
        if (visible)
            drawn_.push_back(graphic.gameObject());
    }
    std::vector<const GameObject*> drawn_;
};

class BoardUnderWindowTest : public test::GameSceneFixture {
  protected:
    static constexpr int kDeviceWidth = 270, kDeviceHeight = 480;  // a quarter of the screen

    BoardUnderWindowTest()
        : device(engine::SdlRenderDevice::CreateOffscreen(kDeviceWidth, kDeviceHeight)) {
        if (device)
            renderer = std::make_unique<engine::UIRenderer>(*device, text);
    }

    void SetUp() override {
        ASSERT_NE(device, nullptr);
        BuildAndEnter();
        board = GameMainContent::Instance();
        pool = GameObject::FindByPath("GameScene/ItemPool")->GetComponent<ItemPool>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(ActivePanelNames(), (std::vector<std::string>{"BackgroundPanel", "GamePanel"}));
    }

    std::vector<NumberItem*> Tiles() const {
        std::vector<NumberItem*> tiles;
        for (int cell = 0; cell < NumberMap::MaxX * NumberMap::MaxY; ++cell) {
            if (NumberItem* tile = board->TileAt(cell))
                tiles.push_back(tile);
        }
        return tiles;
    }

    // Every board tile draws, and draws before anything of `window`; the window draws.
    void ExpectTilesUnder(const WindowBase* window) {
        engine::CanvasWalk walk;
        DrawList list(walk);
        const int windowFirst = list.First(window->gameObject());
        ASSERT_GE(windowFirst, 0) << "the window draws nothing";
        if (window->mask && window->mask->activeInHierarchy()) {
            EXPECT_EQ(list.First(window->mask), windowFirst) << "the dimming draws first";
        }
        const std::vector<NumberItem*> tiles = Tiles();
        ASSERT_EQ(tiles.size(), 25u);
        for (NumberItem* tile : tiles) {
            SCOPED_TRACE("tile " + tile->index.ToString());
            const int last = list.Last(tile->gameObject());
            ASSERT_GE(last, 0) << "the tile is not drawn";
            EXPECT_LT(last, windowFirst);
        }
    }

    engine::Image Frame() {
        device->Clear(Color::black());
        renderer->DrawCanvases();
        return device->ReadPixels();
    }
    // A world point (y up, screen units) on the device's pixels.
    static Color At(const engine::Image& frame, Vector2 world) {
        const float sx = static_cast<float>(kDeviceWidth) / engine::Screen::width();
        const float sy = static_cast<float>(kDeviceHeight) / engine::Screen::height();
        return frame.GetPixel(static_cast<int>(world.x * sx),
                              static_cast<int>((engine::Screen::height() - world.y) * sy));
    }
    static ::testing::AssertionResult Near(Color actual, Color expected) {
        const float tolerance = 3.0f / 255;
        const float worst =
            std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                      std::fabs(actual.b - expected.b)});
        if (worst <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
               << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }

    std::unique_ptr<engine::SdlRenderDevice> device;
    engine::FakeTextRenderer text;
    std::unique_ptr<engine::UIRenderer> renderer;
    GameMainContent* board = nullptr;
    ItemPool* pool = nullptr;
};

TEST_F(BoardUnderWindowTest, EveryWindowDrawsItsDimmingAndContentOverEveryTile) {
    for (int type = 0; type < static_cast<int>(WindowType::None); ++type) {
        const auto windowType = static_cast<WindowType>(type);
        WindowBase* window = view->GetWindow(windowType);
        ASSERT_NE(window, nullptr) << type;
        SCOPED_TRACE(window->gameObject()->name());
        view->ShowWindow(windowType);
        Seconds(0.6);  // the opening motion
        ExpectTilesUnder(window);
        view->HideWindow(windowType);
        Seconds(0.6);
        ASSERT_TRUE(ActiveWindowNames().empty());
    }
}

TEST_F(BoardUnderWindowTest, TilesTheBoardTakesWhileAWindowIsOpenDrawUnderIt) {
    Tap("Canvas/GamePanel/Top/Setting");
    Seconds(0.6);
    WindowBase* window = view->GetWindow(WindowType::Setting);
    ASSERT_EQ(ActiveWindowNames(), (std::vector<std::string>{"SettingWindow"}));

    // A hammer on the bottom row: the refill has no idle tile, so a new one is made.
    const int made = pool->MadeCount(PoolItemType::NumberItem);
    board->PopOne(UiIndex(2, 0, 0));
    Seconds(1.5);
    EXPECT_EQ(pool->MadeCount(PoolItemType::NumberItem), made + 1);
    ExpectTilesUnder(window);

    // The second refill reuses the tile the first one returned.
    ASSERT_EQ(pool->IdleCount(PoolItemType::NumberItem), 1);
    board->PopOne(UiIndex(0, 0, 0));
    Seconds(1.5);
    EXPECT_EQ(pool->MadeCount(PoolItemType::NumberItem), made + 1);
    ExpectTilesUnder(window);

    // A fresh board: every tile goes back to the pool and comes out again.
    board->ClearMap();
    board->SetMap();
    Seconds(1.0);
    EXPECT_EQ(pool->MadeCount(PoolItemType::NumberItem), made + 1);
    ExpectTilesUnder(window);
}

TEST_F(BoardUnderWindowTest, TheSettingsFrameShowsTheBottomRowDimmedAndUnderTheCard) {
    const engine::Image closed = Frame();
    Tap("Canvas/GamePanel/Top/Setting");
    Seconds(0.6);
    auto* window = view->GetWindow(WindowType::Setting);
    ASSERT_TRUE(window->gameObject()->activeInHierarchy());
    const Color dim = window->mask->GetComponent<engine::UI::Image>()->color();
    const engine::Image open = Frame();
    // The same frame without the board's tiles: where the card is opaque nothing changes.
    board->box->SetActive(false);
    const engine::Image noTiles = Frame();
    board->box->SetActive(true);

    const auto card =
        GameObject::FindByPath("Canvas/SettingWindow/Content/Card")->transform()->GetWorldCorners();
    for (int x = 0; x < NumberMap::MaxX; ++x) {
        NumberItem* tile = board->TileAt(x);
        ASSERT_NE(tile, nullptr);
        SCOPED_TRACE("bottom-row tile " + std::to_string(x));
        const auto face = tile->bg->rectTransform()->GetWorldCorners();
        const float centreX = (face[0].x + face[2].x) / 2;
        // Low on the tile, below the card: the tile under the dimming.
        const Vector2 low{centreX, face[0].y + (face[1].y - face[0].y) * 0.15f};
        ASSERT_LT(low.y, card[0].y);
        const Color before = At(closed, low);
        const Color expected(before.r + (dim.r - before.r) * dim.a,
                             before.g + (dim.g - before.g) * dim.a,
                             before.b + (dim.b - before.b) * dim.a);
        EXPECT_TRUE(Near(At(open, low), expected));
        // The tile's top edge runs under the card: the card hides it.
        ASSERT_GT(face[1].y, card[0].y + 40) << "the card no longer overlaps the bottom row";
        const Vector2 high{centreX, card[0].y + 25};
        EXPECT_TRUE(Near(At(open, high), At(noTiles, high)));
        EXPECT_FALSE(Near(At(open, high), At(closed, high)));
    }
}

}  // namespace
}  // namespace Number
