/*
 * Exercises the name-based asset loader: which names it accepts, how text, templates and sprites
 * resolve, and how often a sprite's painter runs. The loader's root and registrations are
 * process-wide state, so the fixture points the root at the test data and undoes everything
 * afterwards. Tests register a painter that bumps a local counter, load by name, and compare the
 * counter and pointer identity to tell a fresh painting from a shared one. Expected failures
 * return null or no value and are checked through a log capture.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Resources/Resources.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        scene.MakeActive();
        Resources::SetRoot(std::string(NUMBER_TESTDATA_DIR) + "/assets");
    }
    // Registrations are dropped and the root is put back because both are static and would
    // otherwise reach the next test in this process. Painters registered by the tests also hold
    // references to locals that are gone by now.
    ~ResourcesTest() override {
        scene.Clear();
        Resources::Reset();
        Resources::SetRoot(NUMBER_ASSETS_DIR);
    }
    Scene scene;
};

TEST_F(ResourcesTest, NamesThatCouldLeaveTheAssetsAreRefused) {
    // Besides absolute and parent paths, a parent step in the middle, a backslash, a leading dot,
    // an empty segment, a colon and a control character are refused, and so is the empty name.
    for (const char* bad : {"", "/etc/passwd", "../secret", "Configs/../../x", "a\\b", ".hidden",
                            "a//b", "C:x", "a/\n"}) {
        EXPECT_FALSE(Resources::IsSafeName(bad)) << bad;
    }
    // The last name is UTF-8 outside ASCII: bytes of 0x80 and up must pass.
    for (const char* good : {"Configs/AppConfig", "UI/GameMainPanel", "Sprite/MoveThird", "金币"}) {
        EXPECT_TRUE(Resources::IsSafeName(good)) << good;
    }
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
}

TEST_F(ResourcesTest, TextAssetsResolveWithTheirExtension) {
    EXPECT_EQ(Resources::LoadText("Configs/Sample"), "{\"ok\": true}\n");
    // The same name exists as a file under the root, so this shows that registered text wins over
    // it.
    Resources::RegisterText("Configs/Sample", "override");
    EXPECT_EQ(Resources::LoadText("Configs/Sample"), "override");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Configs/Missing").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not found"));
}

TEST_F(ResourcesTest, TemplatesAndSpritesByName) {
    int painted = 0;
    Resources::RegisterTemplate("UI/Box", [](GameObject* parent) {
        GameObject* box = GameObject::Create("Box", parent);
        GameObject::Create("Label", box);
        return box;
    });
    Resources::RegisterSprite("Sprite/Dot", [&painted] {
        ++painted;
        return Image(4, 4, Color::white());
    });
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* box = Resources::Instantiate("UI/Box", parent);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Path(), "Canvas/Box");
    EXPECT_NE(box->Find("Label"), nullptr);
    // Both results stay alive until the comparison ends, so equal pointers mean one shared sprite,
    // not a reused address.
    EXPECT_EQ(Resources::LoadSprite("Sprite/Dot"), Resources::LoadSprite("Sprite/Dot"));
    EXPECT_EQ(painted, 1);

    LogCapture log;
    EXPECT_EQ(Resources::Instantiate("UI/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprite/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource template not found: \"UI/Nothing\""));
}

// A sprite of a declared size lays out at once and is painted on its first draw only.
TEST_F(ResourcesTest, SizedSpritesArePaintedWhenFirstNeeded) {
    int painted = 0;
    Resources::RegisterSprite("Sprite/Late", 6, 3, [&painted] {
        ++painted;
        return Image(6, 3, Color::white());
    });
    // Declares 6x3 but paints 2x2: the painted picture is kept, and the mismatch is logged as an
    // error.
    Resources::RegisterSprite("Sprite/Wrong", 6, 3, [] { return Image(2, 2, Color::white()); });
    std::shared_ptr<Sprite> late = Resources::LoadSprite("Sprite/Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->size(), Vector2(6, 3));
    EXPECT_FALSE(late->painted());
    EXPECT_EQ(painted, 0);
    // The first pixels() call runs the painter; the height check reuses its picture, leaving the
    // count at 1.
    EXPECT_EQ(late->pixels().width, 6);
    EXPECT_EQ(late->pixels().height, 3);
    EXPECT_EQ(painted, 1);

    LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("Sprite/Wrong")->pixels().width, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not the size it declared"));
}

// Screens register their pictures each time they are built: a picture already painted at
// that size is shared, one of another size is painted anew, and Reset() forgets them.
TEST_F(ResourcesTest, SpritesRegisteredAgainAreNotPaintedAgain) {
    int painted = 0;
    // The width is captured by value since the painter can run long after this call has returned.
    auto registerAt = [&](int width) {
        Resources::RegisterSprite("Sprite/Again", width, 2, [&painted, width] {
            ++painted;
            return Image(width, 2, Color::white());
        });
    };
    registerAt(4);
    std::shared_ptr<Sprite> first = Resources::LoadSprite("Sprite/Again");
    EXPECT_EQ(first->pixels().width, 4);
    registerAt(4);
    std::shared_ptr<Sprite> second = Resources::LoadSprite("Sprite/Again");
    EXPECT_NE(second, first);                        // a new sprite (its texture is per device) ...
    EXPECT_EQ(&second->pixels(), &first->pixels());  // ... on the same picture
    registerAt(4);  // an unpainted registration still carries the picture on
    registerAt(4);
    EXPECT_EQ(&Resources::LoadSprite("Sprite/Again")->pixels(), &first->pixels());
    EXPECT_EQ(painted, 1);

    registerAt(8);
    EXPECT_EQ(Resources::LoadSprite("Sprite/Again")->pixels().width, 8);
    EXPECT_EQ(painted, 2);
    // Width 8 was painted just before, so only the forgotten picture explains the count going from
    // 2 to 3.
    Resources::Reset();
    registerAt(8);
    EXPECT_EQ(Resources::LoadSprite("Sprite/Again")->pixels().width, 8);
    EXPECT_EQ(painted, 3);
}

}  // namespace
}  // namespace engine
