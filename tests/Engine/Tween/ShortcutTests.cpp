/*
 * Runs the tween shortcuts for transforms and images on real scene objects, checking that they
 * reach their ends and stop when their object is destroyed. The fixture's destructor clears the
 * tween manager, so tweens left unfinished don't carry over into another test.
 */
#include "../Core/SceneFixture.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"

namespace engine {
namespace {

class ShortcutTest : public SceneFixture {
  protected:
    ~ShortcutTest() override { DOTween::Clear(); }
};

TEST_F(ShortcutTest, TransformAndGraphicTweensReachTheirEnds) {
    GameObject* tile = GameObject::Create("tile");
    auto* image = tile->AddComponent<UI::Image>();
    RectTransform* t = tile->transform();
    DOAnchorPos(t, {100, 50}, 0.5f)->SetEase(Ease::Linear);
    DOScale(t, 2.0f, 0.5f);
    DOFade(image, 0.25f, 0.5f);
    DOFillAmount(image, 0.5f, 0.5f);
    Frames(15);  // a quarter second, linear: half way
    EXPECT_NEAR(t->anchoredPosition().x, 50, 1e-3);
    Frames(15);
    EXPECT_EQ(t->anchoredPosition(), (Vector2{100, 50}));
    // A single number scales all three axes.
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(ShortcutTest, TweensDieWithTheirObjectAndDOKillFindsThem) {
    GameObject* a = GameObject::Create("a");
    DOLocalMoveX(a->transform(), 300, 1.0f);
    GameObject* b = GameObject::Create("b");
    DOScale(b->transform(), 3.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(DOKill(b->transform()), 1);
    GameObject::Destroy(a);
    Frames(2);  // the tween of the dead object must not touch it
    // Reaching zero takes both routes: DOKill removed b's tween, and the destroyed object took a's
    // with it.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace engine
