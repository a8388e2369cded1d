// The small animation widgets: the press pop of plain buttons, the sequence holder of
// looping decorations and the rising "xN" of merges, at fixed frame times.
#include <gtest/gtest.h>

#include "../Support/ScreensFixture.h"
#include "Engine/Tween/Animator.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Anim/CountAnim.h"
#include "Number/Base/ButtonClickAnim.h"
#include "Number/Base/DoTweenAnimBase.h"
#include "Number/Game/ItemPool.h"

namespace Number {
namespace {

using engine::GameObject;

class WidgetTest : public test::ScreensFixture {
  protected:
    WidgetTest() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }

    // Frames of exactly `frameSeconds` until `seconds` more have passed.
    void Run(double seconds, double frameSeconds = 0.05) {
        // Adding 0.5 before the cast rounds to the nearest whole number, so a quotient that comes
        // out just below one does not lose a frame. With the default frame, 0.25 s gives 5 ticks.
        const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i)
            loop.Tick(frameSeconds);
    }

    GameObject* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonClickFiresTheAnimatorsTrigger) {
    GameObject* object = GameObject::Create("Target", canvas);
    object->transform()->set_sizeDelta({200, 200});
    auto* image = object->AddComponent<engine::UI::Image>();
    auto* button = object->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    auto* animator = object->AddComponent<engine::Animator>();
    std::vector<std::string> fired;
    // The motion is a function that fills a sequence when its trigger fires. This one notes the
    // call and then lets PunchScale add the actual pop.
    animator->AddMotion(ButtonClickAnim::kTrigger,
                        [&](engine::Sequence& sq, engine::RectTransform& rect) {
                            fired.push_back("bt");
                            engine::Animator::PunchScale()(sq, rect);
                        });
    // A second motion under another name, to show that a click fires only the widget's own
    // trigger.
    animator->AddMotion(
        "other", [&](engine::Sequence&, engine::RectTransform&) { fired.push_back("other"); });
    object->AddComponent<ButtonClickAnim>();  // finds the button and animator beside it
    Seconds(kFrame);                          // its Start

    Tap(object);
    EXPECT_EQ(fired, (std::vector<std::string>{"bt"}));
    Seconds(0.05);
    EXPECT_GT(object->transform()->localScale().x, 1.0f);  // the pop is under way
    Seconds(0.5);
    // Compared exactly: the pop has to end on scale 1 itself, or repeated clicks could leave the
    // button slightly off size.
    EXPECT_EQ(object->transform()->localScale().x, 1.0f);

    // Without the widget a click is only a click.
    GameObject::Destroy(object->GetComponent<ButtonClickAnim>());
    // The destruction needs a frame to take effect before the next tap.
    Seconds(kFrame);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(object);
    EXPECT_EQ(clicks, 1);
    // Still one entry, so the removed widget no longer fires the motion although the button and
    // the animator are both there.
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WidgetTest, ButtonClickOutlivesItsAnimator) {
    GameObject* object = GameObject::Create("Target", canvas);
    auto* button = object->AddComponent<engine::Button>();
    GameObject* other = GameObject::Create("Animated", canvas);
    auto* clickAnim = object->AddComponent<ButtonClickAnim>();
    // Assigned by hand before the first frame, because this animator sits on another object. That
    // object can be destroyed while the button lives on.
    clickAnim->anim = other->AddComponent<engine::Animator>();
    clickAnim->anim->AddMotion(ButtonClickAnim::kTrigger, engine::Animator::PunchScale());
    Seconds(kFrame);
    GameObject::Destroy(other);
    Seconds(kFrame);
    button->Press();  // must not reach the dead animator
    Seconds(0.1);
    // No tween at all may have been started by the press.
    EXPECT_EQ(engine::DOTween::TotalActiveTweens(), 0);
}

TEST_F(WidgetTest, DoTweenAnimBasePlaysItsSequenceAndPauseEndsIt) {
    auto* widget = GameObject::Create("Deco", canvas)->AddComponent<DoTweenAnimBase>();
    widget->Play();  // no sequence yet: nothing to do
    float value = 0;
    bool killed = false;
    widget->sq = engine::DOTween::Sequence();
    // Moves `value` from 0 to 1 in one second with linear easing, so it equals the seconds played:
    // 0.5 after half a second.
    widget->sq->Append(
        engine::DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            ->SetEase(engine::Ease::Linear));
    widget->sq->OnKill([&] { killed = true; });
    // Held back until the widget's Play; the 0.2 s run below must leave the value at 0.
    widget->sq->Pause();
    Run(0.2);
    EXPECT_EQ(value, 0.0f);
    widget->Play();
    Run(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // Ends the sequence for good: it is killed and `sq` becomes null. The later Play therefore has
    // nothing to resume, and whoever wants the motion again must assign a new sequence.
    widget->Pause();
    EXPECT_TRUE(killed);
    EXPECT_EQ(widget->sq, nullptr);
    widget->Play();
    Run(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-4);  // stays where it was stopped
}

class CountAnimTest : public WidgetTest {
  protected:
    CountAnimTest() {
        // The pool entry below names its template by this key, so the template is registered
        // before an item is asked for. The pool is initialized last, after its list of modules is
        // filled.
        engine::Resources::RegisterTemplate(CountAnim::kTemplate, CountAnim::Make);
        box = GameObject::Create("Box", canvas);
        pool = GameObject::Create("ItemPool")->AddComponent<ItemPool>();
        pool->modules.push_back({PoolItemType::CountAnimItem, CountAnim::kTemplate});
        pool->Init(box);
    }

    // Gives the item its pool so that it can return itself at the end. An item without one
    // destroys itself instead, as the last test shows.
    CountAnim* Take() {
        auto* anim = pool->DeItem<CountAnim>(PoolItemType::CountAnimItem);
        anim->pool = pool;
        return anim;
    }

    GameObject* box = nullptr;
    ItemPool* pool = nullptr;
};

TEST_F(CountAnimTest, RisesFadesAndPulsesThenGoesBackToThePool) {
    CountAnim* anim = Take();
    anim->Show({100, -40}, 3);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    EXPECT_EQ(anim->text->text(), "x3");
    EXPECT_EQ(anim->rect->localScale().x, 0.5f);
    EXPECT_EQ(anim->text->color(), engine::Color::white());

    // Expected state at a moment of the one-second rise, which starts at y = -40 and covers 120.
    // At 0.25 s the height gained is 120 * 0.125 = 15, so y is -25. The alpha loses up to 0.4, and
    // by then 1 - 0.75^2 = 0.4375 of that. The scale climbs from 0.5 to 0.7 at half time and comes
    // back, passing 0.6 at both quarters.
    struct Instant {
        double seconds;  // since Show
        float y, alpha, scale;
    };
    // InOutQuad(0.25) = 0.125, (0.5) = 0.5, (0.75) = 0.875; OutQuad(p) = 1 - (1 - p)^2.
    const Instant instants[] = {
        {0.25, -40 + 15, 1 - 0.4f * 0.4375f, 0.6f},
        {0.50, -40 + 60, 1 - 0.4f * 0.75f, 0.7f},
        {0.75, -40 + 105, 1 - 0.4f * 0.9375f, 0.6f},
    };
    double at = 0;
    for (const Instant& instant : instants) {
        // The table counts from Show while Run advances from now, so only the difference is run:
        // 0.25 s each time.
        Run(instant.seconds - at);
        at = instant.seconds;
        SCOPED_TRACE(instant.seconds);
        EXPECT_NEAR(anim->rect->anchoredPosition().y, instant.y, 1e-2);
        EXPECT_NEAR(anim->rect->anchoredPosition().x, 100, 1e-4);
        EXPECT_NEAR(anim->text->color().a, instant.alpha, 1e-3);
        EXPECT_NEAR(anim->rect->localScale().x, instant.scale, 1e-3);
        EXPECT_TRUE(anim->gameObject()->activeSelf());
        // While it plays, the item stays out of the pool and cannot be handed out a second time.
        EXPECT_EQ(pool->IdleCount(PoolItemType::CountAnimItem), 0);
    }
    Run(1.0 - at);  // the rise ends: released
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleCount(PoolItemType::CountAnimItem), 1);
    EXPECT_FALSE(anim->playing());

    // Taken again, it starts afresh rather than from where the last one ended.
    CountAnim* again = Take();
    // The only idle item is reused, so Show has to reset the text, the position and the faded
    // alpha left by the previous run.
    EXPECT_EQ(again, anim);
    again->Show({0, 0}, 12);
    EXPECT_EQ(again->text->text(), "x12");
    EXPECT_EQ(again->rect->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(again->text->color().a, 1.0f);
    // Two uses, but just one object was ever made.
    EXPECT_EQ(pool->MadeCount(PoolItemType::CountAnimItem), 1);
}

TEST_F(CountAnimTest, ACountBelowTwoShowsNothing) {
    // Show gives the item back before any frame has run. Each round takes that same idle item out
    // again, so the idle count is 1 every time and does not grow.
    for (int count : {1, 0, -3}) {
        SCOPED_TRACE(count);
        CountAnim* anim = Take();
        anim->Show({0, 0}, count);
        EXPECT_FALSE(anim->gameObject()->activeSelf());
        EXPECT_FALSE(anim->playing());
        EXPECT_EQ(pool->IdleCount(PoolItemType::CountAnimItem), 1);  // straight back
    }
    EXPECT_EQ(engine::DOTween::TotalActiveTweens(), 0);
}

TEST_F(CountAnimTest, WithoutAPoolItIsDestroyedAtTheEnd) {
    // Made straight from the template and never given a pool, so it has nowhere to return to.
    GameObject* object = CountAnim::Make(box);
    auto* anim = object->GetComponent<CountAnim>();
    const engine::LifeWatch watch = object->Watch();
    anim->Show({0, 0}, 2);
    Run(1.0);
    // The motion ends within the second above; one more frame lets the destruction take effect.
    Seconds(kFrame);
    EXPECT_FALSE(watch.Alive());
}

}  // namespace
}  // namespace Number
