#include <string>
#include <vector>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectMask2D.h"
#include "UITestSupport.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "object:event" for each pointer hook it gets.
class Recorder : public UIBehaviour {
  public:
    Recorder(Log* log, bool takesDrags = true, bool logsHover = true)
        : log_(log), takesDrags_(takesDrags), logsHover_(logsHover) {}
    bool WantsPointerEvents() const override { return true; }
    bool WantsDragEvents() const override { return takesDrags_; }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Write("click");
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override {
        if (logsHover_)
            Write("enter");
    }
    void OnPointerExit(PointerEventData&) override {
        if (logsHover_)
            Write("exit");
    }
    void OnBeginDrag(PointerEventData&) override { Write("beginDrag"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("endDrag"); }
    void OnDrop(PointerEventData& e) override {
        Write("drop");
        dropFrom = e.pointerDrag;
    }
    int lastClickCount = 0;
    GameObject* dropFrom = nullptr;

  private:
    void Write(const char* what) { log_->push_back(name() + ":" + what); }
    Log* log_;
    bool takesDrags_, logsHover_;
};

class EventTest : public UIFixture {
  protected:
    EventTest() { canvas = MakeCanvas("Canvas"); }
    // Positions relative to the screen centre, where the canvas's centre is.
    static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }

    GameObject* canvas;
    Log log;
};

TEST_F(EventTest, TopMostGraphicWins) {
    MakeImage(canvas, "below", {0, 0}, {200, 200})
        ->gameObject()
        ->AddComponent<Recorder>(&log, true, false);
    MakeImage(canvas, "above", {50, 0}, {200, 200})
        ->gameObject()
        ->AddComponent<Recorder>(&log, true, false);
    Click(At(0, 0));
    EXPECT_EQ(log, (Log{"above:down", "above:up", "above:click"}));

    // Where only the lower one is, it gets the click.
    log.clear();
    Click(At(-90, 0));
    EXPECT_EQ(log, (Log{"below:down", "below:up", "below:click"}));

    // A canvas sorted later is on top even though it was made first... and earlier here.
    GameObject* popup = MakeCanvas("Popup", 10);
    popup->SetAsFirstSibling();
    MakeImage(popup, "popup", {0, 0}, {50, 50})
        ->gameObject()
        ->AddComponent<Recorder>(&log, true, false);
    log.clear();
    Click(At(0, 0));
    EXPECT_EQ(log, (Log{"popup:down", "popup:up", "popup:click"}));

    std::vector<RaycastResult> hits;
    events.RaycastAll(At(0, 0), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "popup");
    EXPECT_EQ(hits[2].gameObject->name(), "below");
}

TEST_F(EventTest, ParentHandlerGetsEventsOfItsChildGraphic) {
    GameObject* button = GameObject::Create("button", canvas);
    button->transform()->set_sizeDelta({300, 300});
    button->AddComponent<Recorder>(&log, true, false);
    MakeImage(button, "icon", {0, 0}, {100, 100});
    Click(At(10, 10));
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));

    // The parent has no graphic of its own: outside the icon nothing is hit.
    log.clear();
    Click(At(120, 0));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events.IsPointerOverGameObject());

    // A graphic that is not a raycast target lets the pointer through to what is below.
    button->GetComponentInChildren<UI::Image>()->raycastTarget = false;
    Click(At(10, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, DragFromOneObjectOntoAnother) {
    GameObject* a = MakeImage(canvas, "A", {-200, 0}, {100, 100})->gameObject();
    a->AddComponent<Recorder>(&log, true, false);
    GameObject* b = MakeImage(canvas, "B", {200, 0}, {100, 100})->gameObject();
    auto* bRecorder = b->AddComponent<Recorder>(&log, true, false);

    Down(At(-200, 0));
    Move(At(-195, 0));  // under the drag threshold: nothing yet
    EXPECT_EQ(log, (Log{"A:down"}));
    Move(At(0, 0));
    Move(At(200, 0));
    Up(At(200, 0));
    EXPECT_EQ(log,
              (Log{"A:down", "A:beginDrag", "A:drag", "A:drag", "A:up", "B:drop", "A:endDrag"}));
    EXPECT_EQ(bRecorder->dropFrom, a);

    // A drag that returns over its start is still no click.
    log.clear();
    Down(At(-200, 0));
    Move(At(-150, 0));
    Up(At(-200, 0));
    EXPECT_EQ(log,
              (Log{"A:down", "A:beginDrag", "A:drag", "A:drag", "A:up", "A:drop", "A:endDrag"}));
}

TEST_F(EventTest, DragPassesAPressOnlyHandlerToTheScrollerAbove) {
    GameObject* list = MakeImage(canvas, "list", {0, 0}, {400, 400})->gameObject();
    list->AddComponent<Recorder>(&log, true, false);
    GameObject* item = MakeImage(list, "item", {0, 0}, {100, 100})->gameObject();
    item->AddComponent<Recorder>(&log, false, false);

    Down(At(0, 0));
    Move(At(0, 30));
    Up(At(0, 30));
    // The item is released at the start of the drag and never clicked.
    EXPECT_EQ(log, (Log{"item:down", "list:beginDrag", "item:up", "list:drag", "item:drop",
                        "list:endDrag"}));
}

TEST_F(EventTest, EnterAndExitFollowTheHierarchyChain) {
    GameObject* panel = MakeImage(canvas, "P", {0, 0}, {600, 200})->gameObject();
    panel->AddComponent<Recorder>(&log);
    MakeImage(panel, "A", {-150, 0}, {100, 100})->gameObject()->AddComponent<Recorder>(&log);
    MakeImage(panel, "B", {150, 0}, {100, 100})->gameObject()->AddComponent<Recorder>(&log);

    Move(At(-150, 0));
    EXPECT_EQ(log, (Log{"A:enter", "P:enter"}));
    log.clear();
    Move(At(150, 0));
    EXPECT_EQ(log, (Log{"A:exit", "B:enter"}));
    log.clear();
    Move(At(0, 0));  // on the panel between them
    EXPECT_EQ(log, (Log{"B:exit"}));
    log.clear();
    Move(At(0, 500));
    EXPECT_EQ(log, (Log{"P:exit"}));
    EXPECT_FALSE(events.IsPointerOverGameObject());

    log.clear();
    Move(At(-150, 0));
    log.clear();
    // Disabling the event system exits everything the pointer was over.
    events.set_enabled(false);
    EXPECT_EQ(log, (Log{"A:exit", "P:exit"}));
}

TEST_F(EventTest, BlockersMasksAndGroupsDecideWhatIsHit) {
    GameObject* target = MakeImage(canvas, "target", {0, 0}, {100, 100})->gameObject();
    target->AddComponent<Recorder>(&log, true, false);

    // A full-screen raycast target on a canvas above swallows the click.
    GameObject* modal = MakeCanvas("Modal", 5);
    GameObject* blocker = MakeImage(modal, "blocker", {0, 0}, {0, 0})->gameObject();
    blocker->transform()->StretchToParent();
    blocker->GetComponent<UI::Image>()->set_color(Color::clear());  // invisible, still blocks
    Click(At(0, 0));
    EXPECT_TRUE(log.empty());

    auto* group = blocker->AddComponent<CanvasGroup>();
    group->set_blocksRaycasts(false);
    Click(At(0, 0));
    EXPECT_EQ(log, (Log{"target:down", "target:up", "target:click"}));
    group->set_blocksRaycasts(true);
    modal->SetActive(false);
    log.clear();
    Click(At(0, 0));
    EXPECT_EQ(log.size(), 3u);

    // Outside its RectMask2D a graphic cannot be hit; inside it can.
    GameObject* viewport = GameObject::Create("viewport", canvas);
    viewport->transform()->set_anchoredPosition({0, 300});
    viewport->transform()->set_sizeDelta({100, 100});
    viewport->AddComponent<RectMask2D>();
    MakeImage(viewport, "clipped", {0, 100}, {100, 300})
        ->gameObject()
        ->AddComponent<Recorder>(&log, true, false);
    log.clear();
    Click(At(0, 420));  // on the image, above the viewport
    EXPECT_TRUE(log.empty());
    Click(At(0, 300));
    EXPECT_EQ(log, (Log{"clipped:down", "clipped:up", "clipped:click"}));

    // A canvas without a GraphicRaycaster is not hit.
    canvas->GetComponent<GraphicRaycaster>()->set_enabled(false);
    log.clear();
    Click(At(0, 0));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ReleaseElsewhereIsNoClickAndDoubleClicksCount) {
    GameObject* a = MakeImage(canvas, "A", {0, 0}, {100, 100})->gameObject();
    auto* recorder = a->AddComponent<Recorder>(&log, false, false);
    Down(At(0, 0));
    Up(At(300, 0));  // moved off without a drag handler: up, no click
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));

    Frames(30);
    Click(At(0, 0));
    EXPECT_EQ(recorder->lastClickCount, 1);
    Click(At(0, 0));
    EXPECT_EQ(recorder->lastClickCount, 2);
    Frames(30);  // half a second later
    Click(At(0, 0));
    EXPECT_EQ(recorder->lastClickCount, 1);
}

// Destroys its own object when pressed.
class SelfDestroyer : public UIBehaviour {
  public:
    explicit SelfDestroyer(bool immediate) : immediate_(immediate) {}
    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(PointerEventData&) override {
        if (immediate_)
            GameObject::DestroyImmediate(gameObject());
        else
            GameObject::Destroy(gameObject());
    }

  private:
    bool immediate_;
};

TEST_F(EventTest, HandlersMayDestroyWhatThePointerHolds) {
    for (bool immediate : {false, true}) {
        GameObject* doomed = MakeImage(canvas, "doomed", {0, 0}, {100, 100})->gameObject();
        doomed->AddComponent<SelfDestroyer>(immediate);
        Move(At(0, 0));
        Down(At(0, 0));
        Move(At(0, 50));
        Up(At(0, 50));
        EXPECT_FALSE(events.IsPointerOverGameObject());
        EXPECT_EQ(events.pointerEventData().pointerPress, nullptr);
        EXPECT_TRUE(events.pointerEventData().hovered.empty());
    }
}

}  // namespace
}  // namespace engine
