/*
 * Steps a simulated scene frame by frame to check a label that shows the frame rate and an
 * animation that scales its object. Sixty frames make one second, so frame counts stand for
 * durations. The fixture clears DOTween afterwards so that an endless tween does not reach the
 * next test.
 */
#include "../../../Engine/Core/SceneFixture.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Utils/FpsDisplay.h"
#include "Frameworks/KozuGames/Utils/ImageAnim.h"

namespace KozuGames::Utils {
namespace {

using engine::GameObject;

class DisplayAnimTest : public engine::SceneFixture {
  protected:
    ~DisplayAnimTest() override { engine::DOTween::Clear(); }
};

TEST_F(DisplayAnimTest, FpsLabelRefreshesAboutEveryHalfSecond) {
    GameObject* label = GameObject::Create("fps");
    auto* text = label->AddComponent<engine::Text>();
    text->set_text("untouched");
    label->AddComponent<FpsDisplay>();
    // The prefix ends in a full-width colon of three bytes; cutting by byte length keeps the
    // digits whole.
    const std::string prefix = "FPS\xEF\xBC\x9A";
    auto shownFps = [&] { return std::stoi(text->text().substr(prefix.size())); };
    Frames(30);  // half a second since it started: not yet past the interval
    EXPECT_EQ(text->text(), "untouched");
    Frames(2);
    ASSERT_EQ(text->text().rfind(prefix, 0), 0u) << text->text();
    EXPECT_NEAR(shownFps(), 60, 2);
    text->set_text("again");
    // The label refreshed at frame 31 or 32, so frame 61 is still within the interval and frame 64
    // is past it.
    Frames(29);
    EXPECT_EQ(text->text(), "again");
    Frames(3);
    ASSERT_EQ(text->text().rfind(prefix, 0), 0u) << text->text();
    EXPECT_NEAR(shownFps(), 60, 2);
}

TEST_F(DisplayAnimTest, BreathingScalesThereAndBackForever) {
    GameObject* picture = GameObject::Create("picture");
    auto* anim = picture->AddComponent<ImageAnim>();
    anim->currAnimType = AnimType::HuXi;
    GameObject* still = GameObject::Create("still");
    still->AddComponent<ImageAnim>();  // None: nothing moves
    Frames(72);                        // 1.2 s
    EXPECT_NEAR(picture->transform()->localScale().x, 1.1f, 1e-4);
    Frames(72);
    EXPECT_NEAR(picture->transform()->localScale().y, 1.0f, 1e-4);
    // Half of a third 72-frame sweep, so the scale is midway between 1 and 1.1.
    Frames(36);
    EXPECT_NEAR(picture->transform()->localScale().x, 1.05f, 1e-3);
    EXPECT_EQ(still->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace KozuGames::Utils
