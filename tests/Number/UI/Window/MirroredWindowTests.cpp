// Windows on an Arabic device: mirrored as a whole for right-to-left reading, texts still
// legible, taps landing where things are drawn, and the board left in its own geometry.
#include <cmath>
#include <string>
#include <vector>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Number/Game/BoardAutomation.h"
#include "Number/UI/Window/MoldItem.h"
#include "Number/UI/Window/SetMoldWindow.h"
#include "Number/UI/Window/SettingWindow.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

using engine::Vector2;
using KozuGames::Localization::DeviceLanguage;

// Set before the scene is built: the windows mirror when the start-up initialises them.
class DeviceLanguageScope {
  public:
    // The lambda keeps its own copy of the string, so the source stays valid after the
    // constructor's parameter is gone.
    explicit DeviceLanguageScope(std::string language) {
        DeviceLanguage::SetSource([language] { return language; });
    }
    // Swaps in an empty source, so the language chosen for one test does not carry over into the
    // next.
    ~DeviceLanguageScope() { DeviceLanguage::SetSource({}); }
};

// Takes the midpoint of two opposite corners, which stays right for a mirrored rect: corners at x
// 100 and 300 give 200 in either order.
Vector2 WorldCenter(const engine::RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    return (corners[0] + corners[2]) / 2;
}

// The order of the bases matters. C++ constructs them left to right, so the language is in place
// before WindowScene builds the scene, and it is restored only after the scene is gone.
class WindowDirectionTest : public DeviceLanguageScope,
                            public WindowScene,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    WindowDirectionTest() : DeviceLanguageScope(GetParam()) {}
    bool Arabic() const { return std::string(GetParam()) == "ar_SA"; }
    static float ScreenCenterX() { return static_cast<float>(engine::Screen::width()) / 2; }
};

TEST_P(WindowDirectionTest, CloseButtonSitsOnTheReadingSideAndTakesTapsWhereItIsDrawn) {
    Open<SettingWindow>(WindowType::Setting);
    engine::GameObject* close = canvas->Find("SettingWindow/Content/Card/Close");
    ASSERT_NE(close, nullptr);
    const Vector2 center = WorldCenter(close->transform());
    if (Arabic()) {
        // The margin of 200 units makes the side unmistakable: a button that merely drifted off
        // the centre line fails in either language.
        EXPECT_LT(center.x, ScreenCenterX() - 200);
    } else {
        EXPECT_GT(center.x, ScreenCenterX() + 200);
    }

    // The renderer drew the button's picture there (device pixels, y down), mirrored or
    // not, and with its full area.
    const Vector2 size = close->transform()->rect().size();
    // A mirrored button has a negative x scale, so the magnitude is taken. The area then grows
    // with its square, which assumes equal scaling on both axes: 80 by 80 at scale -0.5 covers
    // 1600.
    const float scale = std::fabs(close->transform()->localToWorldMatrix().a);
    const float expectedArea = size.x * size.y * scale * scale;
    const engine::DrawCall* drawn = nullptr;
    // A call matches when its centre lies within 2 pixels and its area within 5 percent. World y
    // points up and device y down, hence the subtraction from the screen height. There is no
    // break, so the last matching call is the one kept.
    for (const engine::DrawCall& call : device.calls) {
        const Vector2 c = call.Centroid();
        if (std::fabs(c.x - center.x) < 2 &&
            std::fabs(c.y - (static_cast<float>(engine::Screen::height()) - center.y)) < 2 &&
            std::fabs(call.Area() - expectedArea) < expectedArea * 0.05f)
            drawn = &call;
    }
    ASSERT_NE(drawn, nullptr) << "the close button is not drawn where it is placed";
    // The kind of the call must follow the language: the mirrored picture arrives as Geometry, the
    // unmirrored one as some other kind.
    EXPECT_EQ(drawn->kind == engine::DrawCall::Kind::Geometry, Arabic());

    // A tap by path, as scripts send it, hits it.
    Tap("SettingWindow/Content/Card/Close");
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Setting));
}

TEST_P(WindowDirectionTest, TextsStayLegibleAndMotionsKeepTheMirror) {
    // The second round catches an opening or closing motion that animates the scale and leaves it
    // at a plain 1, which would lose the mirror from the second opening on.
    for (int opening = 0; opening < 2; ++opening) {
        auto* window = Open<SettingWindow>(WindowType::Setting);
        EXPECT_EQ(window->rect->localScale().x, Arabic() ? -1 : 1) << "opening " << opening;
        const auto texts = window->rect->gameObject()->GetComponentsInChildren<engine::Text>(true);
        ASSERT_FALSE(texts.empty());
        for (engine::Text* text : texts) {
            // The matrix entry carries the horizontal sign of the whole parent chain. Under a
            // window scaled by -1 a text needs a second flip of its own, as -1 times -1 gives 1.
            EXPECT_GT(text->rectTransform()->localToWorldMatrix().a, 0)
                << text->gameObject()->name() << " is drawn mirrored";
        }
        Tap("SettingWindow/Content/Card/Close");
        Seconds(0.5);
    }
}

TEST_P(WindowDirectionTest, OnlyTheWindowContentsAreMirrored) {
    for (WindowBase* window : view->windows) {
        // The novice guide is the one window expected to stay unmirrored on an Arabic device.
        const bool mirrored = Arabic() && window->windowType != WindowType::NoviceGuide;
        EXPECT_EQ(window->anim.mirrored, mirrored) << window->gameObject()->name();
        // The flip belongs to the window's contents; the dimming behind them must keep its own
        // scale in both languages.
        EXPECT_EQ(window->mask->transform()->localScale().x, 1) << window->gameObject()->name();
    }
    // The board keeps its columns: cell 0 stays at the bottom left.
    const auto cell0 = BoardCellCenter(0, 0);
    const auto cell4 = BoardCellCenter(4, 0);
    // Both lookups can come back empty, so they are checked before being dereferenced.
    ASSERT_TRUE(cell0 && cell4);
    EXPECT_LT(cell0->x, cell4->x);
    // The world matrix includes the ancestors, so a flip on a parent of the board would fail here
    // too.
    EXPECT_GT(game->transform()->localToWorldMatrix().a, 0);
}

TEST_P(WindowDirectionTest, MarksPointWhereTheirMeaningSays) {
    // The lambda returns a value, so it cannot use ASSERT, which returns nothing. A missing object
    // is therefore recorded as a failure by EXPECT_NE, and 0 is returned to avoid the null access.
    auto drawnScaleX = [&](const char* path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform()->localToWorldMatrix().a : 0.0f;
    };
    // The level arrow turns with the reading order; the play mark always points right.
    EXPECT_EQ(drawnScaleX("LevelUpWindow/Content/Card/Levels/Arrow") < 0, Arabic());
    EXPECT_GT(drawnScaleX("LevelUpWindow/Content/Y/Icon"), 0);
    EXPECT_GT(drawnScaleX("ReviveWindow/Content/Look/Icon"), 0);
}

// Each TEST_P above runs once per language, the English run being the control for the mirrored
// one.
INSTANTIATE_TEST_SUITE_P(Languages, WindowDirectionTest, ::testing::Values("en_US", "ar_SA"));

class ArabicWindowTest : public DeviceLanguageScope, public WindowScene {
  protected:
    ArabicWindowTest() : DeviceLanguageScope("ar_SA") {}

    struct Placed {
        Vector2 center;
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    };
    // Records graphics in traversal order, so entry i is the same graphic in two snapshots as long
    // as the hierarchy is unchanged. Graphics that are not texts keep the default alignment and so
    // compare equal.
    static std::vector<Placed> Snapshot(engine::RectTransform* root) {
        std::vector<Placed> out;
        for (engine::Graphic* g :
             root->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
            Placed p{WorldCenter(g->rectTransform())};
            if (auto* text = dynamic_cast<engine::Text*>(g))
                p.alignment = text->alignment();
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(ArabicWindowTest, MirroringTwiceRestoresTheLayout) {
    auto* window = Open<SettingWindow>(WindowType::Setting);
    // Reflection about this axis maps x to 2 * axis - x. With the axis at 540, a graphic at 700
    // moves to 380, and a second flip brings it back to 700.
    const float axis = WorldCenter(window->rect).x;
    // The start-up has already mirrored the window, so this baseline is the Arabic layout, the
    // first flip undoes it and the second restores it.
    const std::vector<Placed> mirrored = Snapshot(window->rect);

    RedPacketCumulative::ArabicManager::flipFamily(window->rect);
    const std::vector<Placed> once = Snapshot(window->rect);
    RedPacketCumulative::ArabicManager::flipFamily(window->rect);
    const std::vector<Placed> twice = Snapshot(window->rect);

    ASSERT_EQ(once.size(), mirrored.size());
    ASSERT_EQ(twice.size(), mirrored.size());
    for (size_t i = 0; i < mirrored.size(); ++i) {
        EXPECT_NEAR(once[i].center.x, 2 * axis - mirrored[i].center.x, 1e-2) << i;
        EXPECT_NEAR(once[i].center.y, mirrored[i].center.y, 1e-2) << i;
        EXPECT_NEAR(twice[i].center.x, mirrored[i].center.x, 1e-2) << i;
        EXPECT_NEAR(twice[i].center.y, mirrored[i].center.y, 1e-2) << i;
        EXPECT_EQ(twice[i].alignment, mirrored[i].alignment) << i;
    }
    EXPECT_EQ(window->rect->localScale().x, -1);
}

TEST_F(ArabicWindowTest, BackgroundPreviewsShowTheBoardUnmirroredWithLegibleNumbers) {
    auto* window = Open<SetMoldWindow>(WindowType::SetMold);
    ASSERT_EQ(window->rect->localScale().x, -1);
    // The product of the scales on the way up: +1 reads left to right as the board does.
    auto facing = [](const engine::RectTransform* rect) {
        // Multiplies the rect's own scale with that of each ancestor up to the root, so an even
        // number of flips gives a positive result and an odd number a negative one.
        float x = 1;
        for (; rect; rect = rect->parent())
            x *= rect->localScale().x;
        return x;
    };
    for (MoldItem* item : window->items) {
        ASSERT_NE(item, nullptr);
        // The window contributes -1, so the preview must be flipped back somewhere on the way down
        // for the product to be positive.
        EXPECT_GT(facing(item->preview), 0);
        const auto tiles = item->preview->gameObject()->GetComponentsInChildren<engine::Text>();
        // Without this check an empty list would let the loop below pass without testing a single
        // number.
        ASSERT_FALSE(tiles.empty());
        for (engine::Text* number : tiles)
            EXPECT_GT(facing(number->rectTransform()), 0) << number->text();
        // The "2" sample sits where it sits on an unmirrored preview: left of the centre.
        engine::GameObject* two = item->preview->gameObject()->Find("Tile2");
        ASSERT_NE(two, nullptr);
        EXPECT_LT(WorldCenter(two->transform()).x, WorldCenter(item->preview).x);
    }
}

}  // namespace
}  // namespace Number::testing
