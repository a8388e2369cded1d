// Trigger-driven motions: a trigger starts its motion on the owner, a second trigger
// restarts it from rest, unknown triggers only warn, and the owner's death stops it.
#include "../Core/SceneFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Tween/Animator.h"
#include "Engine/Tween/TransformShortcuts.h"

namespace engine {
namespace {

class AnimatorTest : public SceneFixture {
  protected:
    AnimatorTest() {
        owner = GameObject::Create("Owner");
        animator = owner->AddComponent<Animator>();
        animator->AddMotion("pop", Animator::PunchScale(0.2f, 0.3f));
        // A slow move, so a test can tell a motion was left alone or cut short.
        animator->AddMotion("slide", [](Sequence& sq, RectTransform& rect) {
            sq.Append(DOAnchorPos(&rect, {100, 0}, 1.0f)->SetEase(Ease::Linear));
        });
    }
    ~AnimatorTest() override { DOTween::Clear(); }

    float Scale() const { return owner->transform()->localScale().x; }

    GameObject* owner = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PopSwellsAndSettlesBackOnTheRestScale) {
    animator->SetTrigger("pop");
    EXPECT_EQ(animator->playingTrigger(), "pop");
    float largest = 1;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        Frames(1);
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_EQ(Scale(), 1.0f);
    Frames(1);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->playingTrigger(), "");
}

TEST_F(AnimatorTest, ASecondTriggerRestartsFromRestInsteadOfMidSwing) {
    owner->transform()->set_localScale({0.5f, 0.5f, 1});  // the owner's own rest scale
    animator->SetTrigger("pop");
    Frames(3);
    ASSERT_NE(Scale(), 0.5f);
    animator->SetTrigger("pop");
    EXPECT_EQ(Scale(), 0.5f);  // the cut motion landed on its end
    Frames(6);
    EXPECT_NE(Scale(), 0.5f);
    Frames(20);
    EXPECT_EQ(Scale(), 0.5f);  // and the new one settles there too, not on a mid-swing
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(AnimatorTest, UnknownTriggerWarnsAndLeavesTheRunningMotionAlone) {
    animator->SetTrigger("slide");
    Frames(30);
    LogCapture log;
    animator->SetTrigger("jump");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger \"jump\""));
    EXPECT_EQ(animator->playingTrigger(), "slide");
    Frames(30);
    EXPECT_NEAR(owner->transform()->anchoredPosition().x, 100, 1e-3);
}

TEST_F(AnimatorTest, OwnerDeathMidMotionStopsItQuietly) {
    animator->SetTrigger("slide");
    Frames(5);
    GameObject::Destroy(owner);
    Frames(5);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(AnimatorTest, DisablingLandsTheMotion) {
    animator->SetTrigger("slide");
    Frames(10);
    owner->SetActive(false);
    EXPECT_NEAR(owner->transform()->anchoredPosition().x, 100, 1e-3);
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace engine
