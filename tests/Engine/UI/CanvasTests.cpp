#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "UITestSupport.h"

namespace engine {
namespace {

struct ScalerCase {
    Vector2 screen;
    float match;
    float expected;
};

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    const float halfLandscape = std::sqrt((1920.0f / 1080) * (1080.0f / 1920));  // = 1
    const ScalerCase cases[] = {
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 0.5f, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 1920}, 0, 1},
        {{1080, 1920}, 0.5f, 1},
        {{1080, 1920}, 1, 1},
        {{1920, 1080}, 0, 1920.0f / 1080},
        {{1920, 1080}, 0.5f, halfLandscape},
        {{1920, 1080}, 1, 1080.0f / 1920},
    };
    CanvasScaler scaler;
    for (const ScalerCase& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // A quarter of the way to height on landscape: 2^lerp(log2 16/9, log2 9/16, 0.25).
    scaler.matchWidthOrHeight = 0.25f;
    EXPECT_NEAR(scaler.ScaleFactorFor({1920, 1080}), std::exp2(0.5f * std::log2(1920.0f / 1080)),
                1e-5);
    // A degenerate screen does not poison the canvas with inf/NaN.
    EXPECT_EQ(scaler.ScaleFactorFor({0, 0}), 1);
}

class CanvasTest : public UIFixture {
  protected:
    // Draw order as the ids images encode in their red channel.
    std::vector<int> DrawnIds() {
        Frames(1);
        std::vector<int> ids;
        for (const DrawCall& call : device.calls)
            ids.push_back(static_cast<int>(std::lround(call.color.r * 100)));
        return ids;
    }
    UI::Image* Tagged(GameObject* parent, int id) {
        return MakeImage(parent, "image" + std::to_string(id), {0, 0}, {10, 10},
                         Color(id / 100.0f, 0, 0, 1));
    }
};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAtTheScalerFactor) {
    Screen::SetSize(540, 960);
    device.Resize(540, 960);
    GameObject* canvas = MakeCanvas("Canvas");
    UI::Image* corner = MakeImage(canvas, "corner", {0, 0}, {100, 100});
    RectTransform* t = corner->rectTransform();
    t->set_anchorMin({0, 1});
    t->set_anchorMax({0, 1});
    t->set_pivot({0, 1});
    Frames(1);

    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->transform()->rect().width, 1080);
    const auto corners = canvas->transform()->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector2{0, 0}));
    EXPECT_EQ(corners[2], (Vector2{540, 960}));
    // The top-left image lands at the device's top-left, at half size.
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].kind, DrawCall::Kind::Fill);
    EXPECT_EQ(device.calls[0].dst, (RectF{0, 0, 50, 50}));
    EXPECT_EQ(device.clears, 1);
    EXPECT_EQ(device.presents, 1);

    // A resize takes effect on the next frame.
    loop.Tick(1.0 / 60, {{InputEvent::Type::Resize, {}, false, 1080, 1920}});
    device.Resize(1080, 1920);
    Frames(1);
    EXPECT_EQ(device.calls[0].dst, (RectF{0, 0, 100, 100}));
}

TEST_F(CanvasTest, CanvasesDrawByLayerThenOrderThenHierarchy) {
    SortingLayer::Add("Popup");
    GameObject* a = MakeCanvas("A", -5);
    a->GetComponent<Canvas>()->set_sortingLayerName("Popup");
    Tagged(a, 8);
    GameObject* b = MakeCanvas("B", 2);
    Tagged(b, 7);
    GameObject* c = MakeCanvas("C", 0);
    Tagged(c, 1);
    GameObject* c1 = GameObject::Create("C1", c);
    Tagged(c1, 2);
    GameObject* c2 = GameObject::Create("C2", c);
    Tagged(c2, 3);
    Tagged(Tagged(c2, 4)->gameObject(), 40);  // grandchild below a child image
    GameObject* nested = GameObject::Create("Nested", c);
    nested->AddComponent<Canvas>()->sortingOrder = 100;  // no override: drawn inline
    Tagged(nested, 5);
    GameObject* overriding = GameObject::Create("Override", c);
    auto* overrideCanvas = overriding->AddComponent<Canvas>();
    overrideCanvas->overrideSorting = true;
    overrideCanvas->sortingOrder = 1;
    Tagged(overriding, 6);
    GameObject* d = MakeCanvas("D", 0);
    Tagged(d, 10);

    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 40, 5, 10, 6, 7, 8}));

    // Sibling order is draw order, for children and for root canvases alike.
    c1->SetAsLastSibling();
    d->SetAsFirstSibling();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 1, 3, 4, 40, 5, 2, 6, 7, 8}));

    // An unknown layer draws as Default, and registering it later takes effect.
    b->GetComponent<Canvas>()->set_sortingLayerName("Top");
    EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 1, 3, 4, 40, 5, 2, 6, 7, 8}));
    SortingLayer::Add("Top");
    EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 1, 3, 4, 40, 5, 2, 6, 8, 7}));

    // Without overrideSorting the nested canvas rejoins its parent in hierarchy order.
    overrideCanvas->overrideSorting = false;
    EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 1, 3, 4, 40, 5, 6, 2, 8, 7}));
}

TEST_F(CanvasTest, InactiveDisabledAndTransparentGraphicsAreNotDrawn) {
    GameObject* canvas = MakeCanvas("Canvas");
    Tagged(canvas, 1);
    GameObject* hidden = Tagged(canvas, 2)->gameObject();
    Tagged(hidden, 3);
    hidden->SetActive(false);
    Tagged(canvas, 4)->set_enabled(false);
    Tagged(canvas, 5)->set_color(Color(0.05f, 0, 0, 0));
    GameObject* faded = GameObject::Create("faded", canvas);
    faded->AddComponent<CanvasGroup>()->set_alpha(0);
    Tagged(faded, 6);
    GameObject* half = GameObject::Create("half", canvas);
    auto* group = half->AddComponent<CanvasGroup>();
    group->set_alpha(0.5f);
    GameObject* inner = GameObject::Create("inner", half);
    inner->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    Tagged(inner, 7)->set_color(Color(0.07f, 0, 0, 0.8f));

    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 7}));
    EXPECT_NEAR(device.calls[1].color.a, 0.8f * 0.5f * 0.5f, 1e-6);

    // A group that ignores its parents starts from its own alpha.
    inner->GetComponent<CanvasGroup>()->set_ignoreParentGroups(true);
    Frames(1);
    EXPECT_NEAR(device.calls[1].color.a, 0.8f * 0.5f, 1e-6);

    // A disabled canvas takes its whole tree with it.
    canvas->GetComponent<Canvas>()->set_enabled(false);
    EXPECT_TRUE(DrawnIds().empty());
}

}  // namespace
}  // namespace engine
