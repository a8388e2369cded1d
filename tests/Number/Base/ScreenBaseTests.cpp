// The screen bases: one-shot callback records, show / hide with their motions, and the
// two press-feedback buttons driven by pointer events through the frame loop.
#include <gtest/gtest.h>

#include "../Support/ScreensFixture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/EventMod.h"
#include "Number/Base/TouchButtonBase.h"
#include "Number/Base/WindowBase.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {
namespace {

using engine::GameObject;
using engine::InputEvent;

TEST(EventModTest, OneShotActionsRunOnceAfterThePermanentOne) {
    EventMod mod;
    std::vector<std::string> calls;
    mod.onPlay = [&] { calls.push_back("permanent"); };
    mod.AddOnPlayListener([&] {
        calls.push_back("once");
        // Registered while the one-shot actions are running, so it waits for the next Play and
        // does not join the current one. The three plays therefore give "permanent, once", then
        // "permanent, added while running", then "permanent" alone.
        mod.AddOnPlayListener([&] { calls.push_back("added while running"); });
    });
    mod.AddOnPlayListener({});  // nothing added
    mod.Play();
    mod.Play();
    mod.Play();
    EXPECT_EQ(calls, (std::vector<std::string>{"permanent", "once", "permanent",
                                               "added while running", "permanent"}));
    int delays = 0;
    // Delay listeners are one-shot as well and work with no permanent handler set; the second
    // DelayPlay finds nothing to run.
    mod.AddDelayListener([&] { ++delays; });
    mod.DelayPlay();
    mod.DelayPlay();
    EXPECT_EQ(delays, 1);
}

class ScreenBaseTest : public test::ScreensFixture {
  protected:
    ScreenBaseTest() {
        // The motion test relies on this 1080: together with the window's width of 600 it gives
        // the distance a window travels.
        GameDataManager::Instance()->viewConfig.realSize = {1080, 1920};
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }

    // Builds a window of 600 by 400 with a canvas of its own. Both motions last 0.3 s with linear
    // easing, which the waiting times in the tests are chosen around. The animation fields are
    // filled before Init, and the object is left inactive so that Show has something to activate.
    WindowBase* MakeWindow(WindowAnimType showType, WindowAnimType hideType) {
        GameObject* object = GameObject::Create("Window", canvas);
        object->transform()->set_sizeDelta({600, 400});
        object->AddComponent<engine::Canvas>();
        auto* window = object->AddComponent<WindowBase>();
        window->anim.type = AnimType::Window;
        window->anim.windowShowType = showType;
        window->anim.windowHideType = hideType;
        window->anim.showAnimTime = 0.3f;
        window->anim.hideAnimTime = 0.3f;
        window->anim.showEase = engine::Ease::Linear;
        window->anim.hideEase = engine::Ease::Linear;
        window->Init();
        object->SetActive(false);
        return window;
    }

    template <class T>
    T* MakeButton(const char* name) {
        GameObject* object = GameObject::Create(name, canvas);
        // The drags in the tests move by 600, three times this height, to get off the button.
        object->transform()->set_sizeDelta({300, 200});
        object->AddComponent<engine::UI::Image>();
        return object->AddComponent<T>();
    }

    GameObject* canvas = nullptr;
};

TEST_F(ScreenBaseTest, ShowingTwiceRunsTheShowHandlerTwiceAndHideDeactivatesAtTheEnd) {
    WindowBase* window = MakeWindow(WindowAnimType::Zero2One, WindowAnimType::One2Zero);
    int shown = 0, shownDone = 0, hidden = 0;
    // `onPlay` is the permanent handler and runs on every Show, while AddShowCallBackEvent adds an
    // action that runs once, when the opening motion has ended.
    window->onShow.onPlay = [&] { ++shown; };
    window->AddShowCallBackEvent([&] { ++shownDone; });
    window->Show();
    EXPECT_TRUE(window->gameObject()->activeSelf());
    // A shown window is raised to sorting order 1000; once hidden it goes back to 0.
    EXPECT_EQ(window->canvas->sortingOrder, 1000);
    // Called again while the first opening is still under way. The handler runs a second time, but
    // the completion action must still come only once.
    window->Show();
    EXPECT_EQ(shown, 2);
    // Slightly longer than the 0.3 s motion, so it has surely ended.
    Seconds(0.35);
    EXPECT_EQ(shownDone, 1);  // one-shot
    EXPECT_FLOAT_EQ(window->transform()->localScale().x, 1);

    window->AddHideCallBackEvent([&] { ++hidden; });
    window->Hide();
    // Halfway through the 0.3 s closing motion. The object has to stay active until the motion
    // ends, or the window would vanish at once; the next 0.2 s bring the total to 0.35 s.
    Seconds(0.15);
    EXPECT_TRUE(window->gameObject()->activeSelf());  // still closing
    Seconds(0.2);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->canvas->sortingOrder, 0);
    EXPECT_EQ(hidden, 1);
}

TEST_F(ScreenBaseTest, MotionsStartAndEndWhereTheirNamesSay) {
    // 1080 + 600 = 1680, so Left2Center runs from x = -1680 to 0 and Center2Right from 0 to 1680.
    const float w = 1080 + 600;  // canvas width + the window's own width
    // Expected position and scale before the motion is played and after it has ended. The plain
    // slides keep scale 1; the card motions also grow from 0 or shrink to 0.
    struct Case {
        WindowAnimType type;
        float startX, endX, startScale, endScale;
    };
    const Case cases[] = {
        {WindowAnimType::Left2Center, -w, 0, 1, 1},
        {WindowAnimType::Right2Center, -w, 0, 1, 1},  // enters from the left as well
        {WindowAnimType::Center2Right, 0, w, 1, 1},
        {WindowAnimType::CardRight2Center, w, 0, 0, 1},
        {WindowAnimType::CardCenter2Left, 0, -w, 1, 0},
    };
    for (const Case& c : cases) {
        WindowBase* window = MakeWindow(c.type, WindowAnimType::None);
        window->gameObject()->SetActive(true);
        // Building the tween already puts the window at its starting place and scale, as the
        // checks before Play show. It comes back paused, so the caller has to start it.
        auto tween = UIAnim::GetWindowAnim(window->rect, c.type, 0.3f, engine::Ease::Linear, 1);
        EXPECT_FLOAT_EQ(window->rect->anchoredPosition().x, c.startX) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(window->rect->localScale().x, c.startScale) << static_cast<int>(c.type);
        Seconds(0.1);
        EXPECT_FLOAT_EQ(window->rect->anchoredPosition().x, c.startX);  // paused until played
        tween->Play();
        // Longer than the 0.3 s motion, so the end values are reached.
        Seconds(0.4);
        EXPECT_NEAR(window->rect->anchoredPosition().x, c.endX, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(window->rect->localScale().x, c.endScale, 1e-3) << static_cast<int>(c.type);
    }
}

TEST_F(ScreenBaseTest, ClickAnimButtonClicksOnlyWhenReleasedOverItAndAllowed) {
    auto* button = MakeButton<SimplenessButton>("Button");
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and released elsewhere: no click.
    const engine::Vector2 at = ScreenPoint(button->gameObject());
    Pointer(InputEvent::Type::PointerDown, at);
    Pointer(InputEvent::Type::PointerMove, {at.x, at.y + 600});
    Pointer(InputEvent::Type::PointerUp, {at.x, at.y + 600});
    EXPECT_EQ(clicks, 1);

    // Clicks switched off: the press still squeezes the button, no click comes.
    button->click = false;
    Pointer(InputEvent::Type::PointerDown, at);
    Seconds(0.35);
    EXPECT_NEAR(button->transform()->localScale().x, 0.84f, 1e-3);
    Pointer(InputEvent::Type::PointerUp, at);
    Seconds(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(button->transform()->localScale().x, 1, 1e-3);
}

TEST_F(ScreenBaseTest, TouchButtonClicksOnReleaseAndIgnoresTouchWhenNotAllowed) {
    auto* button = MakeButton<TouchButtonBase>("Touch");
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    const engine::Vector2 at = ScreenPoint(button->gameObject());
    Pointer(InputEvent::Type::PointerDown, at);
    Seconds(0.25);
    EXPECT_NEAR(button->transform()->localScale().x, 0.8f, 1e-3);
    // The press alone shrinks the button to 0.8 but does not click.
    EXPECT_EQ(clicks, 0);
    Pointer(InputEvent::Type::PointerUp, at);
    // The click comes with the release itself, before the quarter second in which the button grows
    // back has passed.
    EXPECT_EQ(clicks, 1);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1);

    // Dragging onto another object cancels the press.
    Pointer(InputEvent::Type::PointerDown, at);
    Pointer(InputEvent::Type::PointerMove, {at.x, at.y + 600});
    Pointer(InputEvent::Type::PointerUp, {at.x, at.y + 600});
    EXPECT_EQ(clicks, 1);

    // With touch refused the full tap leaves the count at 1, the click from the first gesture.
    button->allowTouch = false;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Number
