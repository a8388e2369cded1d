/*
 * Drives buttons, toggles, a scroll view and a pointer listener with simulated pointer input, then
 * checks the callbacks, selection states and positions that result. The ControlTest constructor
 * builds a canvas for every test, and At turns offsets from its centre into pointer positions.
 * ScrollTest adds a masked view with taller content and a button inside it. Pointer position and
 * scroll offset carry over from one step to the next, so the order of calls within a test matters.
 * Checks on fades, inertia and spring-back run Frames first, because those effects need time to
 * pass.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/PointerListener.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UI.h"
#include "UITestSupport.h"

namespace engine {
namespace {

class ControlTest : public UIFixture {
  protected:
    ControlTest() { canvas = MakeCanvas("Canvas"); }
    // Offsets are from the canvas centre with y up, so At(0, 500) is (540, 1460). Images placed
    // directly on the canvas use the same offsets, so a control made at {200, 0} is hit with
    // At(200, 0).
    static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }
    // The Button joins the object that already holds the Image, and that image becomes its
    // targetGraphic. The hit area reaches 100 to either side of the center and 50 above and below
    // it.
    Button* MakeButton(const std::string& name, Vector2 center) {
        return MakeImage(canvas, name, center, {200, 100})->gameObject()->AddComponent<Button>();
    }
    GameObject* canvas;
};

TEST_F(ControlTest, ListenersChangedDuringAClickTakeEffectOnTheNextOne) {
    Button* button = MakeButton("button", {0, 0});
    int first = 0, added = 0;
    button->onClick.AddListener([&] {
        // The guard on first adds the inner listener once. Without it the second click would add
        // another, and the counts would no longer show when an added listener starts to run.
        ++first;
        if (first == 1)
            button->onClick.AddListener([&] { ++added; });
    });
    Click(At(0, 0));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    Click(At(0, 0));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 1);

    // Removing every listener mid-click still lets this click finish.
    int later = 0;
    button->onClick.RemoveAllListeners();
    // This callback removes itself along with the rest while it is running, so the dispatch has to
    // keep both it and the listeners behind it alive until the click is done.
    button->onClick.AddListener([&] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener([&] { ++later; });
    Click(At(0, 0));
    // The second click finds an empty list, which is why later stays at 1.
    Click(At(0, 0));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ControlTest, ButtonClicksOnlyWhenInteractableAndTintsItsState) {
    Button* button = MakeButton("button", {0, 0});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* image = button->GetComponent<UI::Image>();
    ASSERT_EQ(button->targetGraphic(), image);

    Move(At(0, 0));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    Down(At(0, 0));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Frames(10);  // the tint fades in
    EXPECT_NEAR(image->canvasRendererColor().r, button->colors.pressedColor.r, 1e-4);
    // The button's image is the only graphic on the canvas, so call 0 is the button. This checks
    // that the tint reaches the draw call as well as the component.
    EXPECT_NEAR(device.calls[0].color.r, button->colors.pressedColor.r, 1e-4);
    Up(At(0, 0));
    EXPECT_EQ(clicks, 1);

    button->set_interactable(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    button->set_interactable(true);

    // The group sits on the button's ancestor and disables it although the button's own flag is
    // true again. Either one being off is enough to block clicks.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->set_interactable(false);
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    group->set_interactable(true);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto makeToggle = [&](const std::string& name, Vector2 center) {
        GameObject* object = MakeImage(canvas, name, center, {100, 100})->gameObject();
        auto* toggle = object->AddComponent<Toggle>();
        // With no transition the check's alpha changes at once, so it can be compared with 0
        // straight after the click without running frames for a fade.
        toggle->toggleTransition = Toggle::ToggleTransition::None;
        toggle->set_graphic(MakeImage(object, name + "Check", {0, 0}, {50, 50}));
        return toggle;
    };
    Toggle* alone = makeToggle("alone", {0, 400});
    std::vector<bool> changes;
    alone->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // A new toggle starts on, so the first click turns it off and the recorded changes begin with
    // false.
    Click(At(0, 400));
    EXPECT_FALSE(alone->isOn());
    EXPECT_EQ(alone->graphic()->canvasRendererColor().a, 0);
    Click(At(0, 400));
    EXPECT_TRUE(alone->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    alone->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);

    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* left = makeToggle("left", {-200, 0});
    Toggle* right = makeToggle("right", {200, 0});
    left->set_group(group);
    // Both toggles start on. Turning right off before it joins leaves left as the group's one
    // active toggle, so the next click shows the group switching left off.
    right->set_isOn(false);
    right->set_group(group);
    Click(At(200, 0));
    EXPECT_FALSE(left->isOn());
    EXPECT_TRUE(right->isOn());
    Click(At(200, 0));  // the one that is on stays on
    EXPECT_TRUE(right->isOn());
    group->allowSwitchOff = true;
    Click(At(200, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
}

class ScrollTest : public ControlTest {
  protected:
    ScrollTest() {
        // A 400 x 400 view over a column 1000 tall whose top starts at the view's top.
        view = MakeImage(canvas, "view", {0, 0}, {400, 400})->gameObject();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentObject = GameObject::Create("content", view);
        content = contentObject->transform();
        // The anchors span the view's top edge, so sizeDelta.x of 0 means the full width of 400,
        // while sizeDelta.y is the plain height of 1000. With the pivot at the top,
        // anchoredPosition.y is the distance scrolled: 0 at the top, 1000 - 400 = 600 at the end.
        content->set_anchorMin({0, 1});
        content->set_anchorMax({1, 1});
        content->set_pivot({0.5f, 1});
        content->set_sizeDelta({0, 1000});
        scroll->set_content(content);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        item = MakeImage(contentObject, "item", {0, -150}, {300, 100})
                   ->gameObject()
                   ->AddComponent<Button>();
        item->onClick.AddListener([this] { ++itemClicks; });
        item->transform()->set_anchorMin({0.5f, 1});  // 150 below the content's top
        item->transform()->set_anchorMax({0.5f, 1});
    }
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    Button* item;
    int itemClicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndClampsAtItsEnds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
    // Start on the item: the drag goes to the scroll view and the item is not clicked.
    Down(At(0, 50));
    EXPECT_EQ(item->currentSelectionState(), Selectable::SelectionState::Pressed);
    Move(At(0, 65));  // the drag begins here
    // Movement counts from where the drag began, not from the press: 265 - 65 = 200.
    Move(At(5, 265));
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
    EXPECT_EQ(content->anchoredPosition().x, 0);  // horizontal is off
    // The pointer is now 1500 - 65 = 1435 from the drag's start, far beyond the 600 available.
    Move(At(0, 1500));
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    Up(At(0, 1500));
    Frames(5);  // inertia cannot carry it past the end either
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(item->currentSelectionState(), Selectable::SelectionState::Normal);

    // Down past the top end is clamped too.
    Down(At(0, 0));
    Move(At(0, -20));
    Move(At(0, -2000));
    Up(At(0, -2000));
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);

    // Normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 600
    // range.
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);

    // A tap without a drag clicks the item.
    scroll->set_verticalNormalizedPosition(1);
    // The item's centre is at 50 only while the content is at its top: the view's top edge is at
    // 200 and the item hangs 150 below it. Hence the reset to 1 first.
    Click(At(0, 50));
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaCoasts) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Down(At(0, 0));
    // This short move only starts the drag, so the next one pulls by exactly 200.
    Move(At(0, -20));
    Move(At(0, -220));  // pulled 200 past the top
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // with resistance
    Up(At(0, -220));
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);

    // A fling keeps moving after release and slows to a stop inside the range.
    Down(At(0, 0));
    for (int i = 1; i <= 5; ++i)
        Move(At(0, 20.0f * i));
    Up(At(0, 100));
    const float released = content->anchoredPosition().y;
    Frames(2);
    EXPECT_GT(content->anchoredPosition().y, released);
    Frames(600);
    // An exact 0 requires the velocity to be cut off once it is small; pure decay would only
    // approach it.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 600.5f);
}

TEST_F(ControlTest, PointerListenerCallsItsCallbacks) {
    GameObject* zone = MakeImage(canvas, "zone", {0, 0}, {300, 300})->gameObject();
    auto* listener = zone->AddComponent<PointerListener>();
    std::vector<std::string> seen;
    listener->onPointerDown = [&](PointerEventData&) { seen.push_back("down"); };
    listener->onPointerUp = [&](PointerEventData&) { seen.push_back("up"); };
    listener->onPointerClick = [&](PointerEventData& e) {
        seen.push_back("click");
        EXPECT_EQ(e.pointerCurrentRaycastTarget(), zone);
    };
    listener->onPointerEnter = [&](PointerEventData&) { seen.push_back("enter"); };
    listener->onPointerExit = [&](PointerEventData&) { seen.push_back("exit"); };
    Click(At(0, 0));
    Move(At(0, 500));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // With no onDrag set the listener declines drag events. Assigning the callback below is what
    // makes the second sequence report a drag.
    EXPECT_FALSE(listener->WantsDragEvents());

    seen.clear();
    listener->onDrag = [&](PointerEventData& e) {
        seen.push_back("drag");
        EXPECT_TRUE(e.dragging);
    };
    Down(At(0, 0));
    // A single move of 40 both starts the drag and delivers its first event. Having dragged, the
    // pointer's release gives "up" but no "click".
    Move(At(0, 40));
    Up(At(0, 40));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "drag", "up"}));
}

}  // namespace
}  // namespace engine
