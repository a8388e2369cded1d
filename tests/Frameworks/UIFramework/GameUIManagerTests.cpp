// The window framework through the real frame loop, renderer and event system: windows
// are small panels built with the shared window look, taps are pointer events at screen
// points, and a full-screen button on a plain canvas stands for the game beneath.
#include "Frameworks/UIFramework/GameUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Engine/UI/UITestSupport.h"
#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasWalk.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/KozuGames/ad/NativeADCamera.h"
#include "Frameworks/UIFramework/AutoOpenWindow.h"
#include "Frameworks/UIFramework/MaskScreenManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace kozu::uiframework {
namespace {

using engine::GameObject;
using engine::Vector2;
using frameworks::ui::WindowArt;

// What the windows and actions did, in order.
std::vector<std::string> journal;

// y-up screen points at 1080 x 1920, where a canvas unit is a pixel.
constexpr Vector2 kOk{540, 760};        // the card's button
constexpr Vector2 kClose{890, 1360};    // the delayed close button, top right of the card
constexpr Vector2 kOutside{40, 1800};   // beside the card: the mask, or the game beneath
constexpr Vector2 kCardSize{900, 900};  // centred

class TestCtrl : public UICtrlBase {
  public:
    engine::Button* ok = nullptr;
    void BindControls() override {
        if (GameObject* face = gameObject()->Find("Content/Ok"))
            ok = face->GetComponent<engine::Button>();
    }
};

struct PanelLook {
    EWindowPriority priority = EWindowPriority::UILayer0;
    EWindowAnim open = EWindowAnim::None;
    EWindowAnim close = EWindowAnim::None;
    bool mask = true;
    bool delayedClose = false;
};

// Registers "UI/<name>": a card with an "Ok" button (and the delayed close button).
void RegisterPanel(const std::string& name, PanelLook look) {
    engine::Resources::RegisterTemplate("UI/" + name, [name, look](GameObject* parent) {
        UIPanelLayout layout(parent, name);
        WindowArt::CardWithTitle(layout.content, {0, 0}, kCardSize, name);
        layout.ButtonFace("Ok", WindowArt::ButtonBlue, "OK", {0, -200}, {500, 150})
            ->AddComponent<engine::Button>();
        engine::Button* close = nullptr;
        if (look.delayedClose) {
            close = layout.ButtonFace("Close", WindowArt::ButtonGrey, "X", {350, 400}, {120, 120})
                        ->AddComponent<engine::Button>();
        }
        auto* ctrl = layout.root->AddComponent<TestCtrl>();
        ctrl->WindowPriority = look.priority;
        ctrl->WindowOpenAnim = look.open;
        ctrl->WindowCloseAnim = look.close;
        ctrl->m_UseMask = look.mask;
        ctrl->delayShowBtn = close;
        return layout.root;
    });
}

// A window that logs its steps and, like the cash windows will, closes itself from its
// button.
template <class Self>
class LoggingWindow : public WindowBase {
  public:
    using WindowBase::WindowBase;
    void OnLoadSuccess() override {
        WindowBase::OnLoadSuccess();
        journal.push_back(uiName() + " loaded");
        if (auto* ctrl = dynamic_cast<TestCtrl*>(CtrlBase()); ctrl && ctrl->ok) {
            ctrl->ok->onClick.AddListener([name = uiName()] { journal.push_back(name + " ok"); });
            if (ctrl->delayShowBtn) {
                ctrl->delayShowBtn->onClick.AddListener(
                    [] { GameUIManager::GetInstance()->CloseUI<Self>(); });
            }
        }
    }
    void RefreshData() override { journal.push_back(uiName() + " refreshed"); }
};

class AlphaWindow : public LoggingWindow<AlphaWindow> {
  public:
    AlphaWindow() : LoggingWindow("AlphaWindow") {}
};
class BetaWindow : public LoggingWindow<BetaWindow> {};  // named after its class
struct CountParam : UIOpenWindowParameterBase {
    explicit CountParam(int n) : count(n) {}
    int count;
};
class GammaWindow : public LoggingWindow<GammaWindow> {
  public:
    explicit GammaWindow(Param param = nullptr) : LoggingWindow("GammaWindow", std::move(param)) {}
};
class TopWindow : public LoggingWindow<TopWindow> {};
class ShrinkingWindow : public LoggingWindow<ShrinkingWindow> {};
class NoPanelWindow : public LoggingWindow<NoPanelWindow> {};

class GameUIManagerTest : public engine::UIFixture {
  protected:
    GameUIManagerTest() {
        journal.clear();
        WindowArt::RegisterSprites();
        UIFrameworkTemplates::Register();
        RegisterPanel("AlphaWindow", {});
        RegisterPanel("BetaWindow", {});
        RegisterPanel("GammaWindow", {.mask = false});
        RegisterPanel("TopWindow", {.priority = EWindowPriority::UILayer30});
        RegisterPanel(
            "ShrinkingWindow",
            {.open = EWindowAnim::Scale, .close = EWindowAnim::Scale, .delayedClose = true});
        ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");

        GameObject* game = MakeCanvas("Game");
        MakeImage(game, "Board", {0, 0}, {1080, 1920});
        game->Find("Board")->AddComponent<engine::Button>()->onClick.AddListener(
            [] { journal.push_back("game tapped"); });
        manager = GameUIManager::GetInstance();
    }
    ~GameUIManagerTest() override {
        scene.Clear();
        engine::DOTween::Clear();
        engine::Resources::Reset();
        frameworks::HolderResets::RunAll();
    }

    void Tap(Vector2 at) {
        journal.clear();
        Click(at);
    }
    // Index of the canvas among this frame's batches in draw order; -1 when not drawn.
    int DrawIndex(const WindowBase& window) {
        const std::vector<engine::CanvasBatch>& batches = walk.Prepare();
        for (size_t i = 0; i < batches.size(); ++i) {
            if (batches[i].canvas == window.CtrlBase()->ctrlCanvas)
                return static_cast<int>(i);
        }
        return -1;
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    GameUIManager* manager = nullptr;
    engine::CanvasWalk walk;
};

using Journal = std::vector<std::string>;

TEST_F(GameUIManagerTest, NewestWindowDrawsAndTakesTapsOnTopAndReopeningKeepsItsPlace) {
    int opened = 0;
    manager->AddOpenAction([&opened](WindowBase*) { ++opened; });
    auto alpha = manager->OpenUI<AlphaWindow>();
    auto beta = manager->OpenUI<BetaWindow>();
    EXPECT_EQ(journal, (Journal{"AlphaWindow loaded", "AlphaWindow refreshed", "BetaWindow loaded",
                                "BetaWindow refreshed"}));
    ASSERT_NE(beta->panelRoot(), nullptr);
    EXPECT_EQ(beta->panelRoot()->parent(), manager->gameObject());
    EXPECT_EQ(alpha->openOrder(), 1);
    EXPECT_EQ(beta->openOrder(), 2);
    Frames(1);
    EXPECT_GT(DrawIndex(*beta), DrawIndex(*alpha));
    Tap(kOk);
    EXPECT_EQ(journal, Journal{"BetaWindow ok"});

    // One window per class: the open one comes back, neither raised nor announced again,
    // but the order counter moves on.
    EXPECT_EQ(manager->OpenUI<AlphaWindow>(), alpha);
    EXPECT_EQ(alpha->openOrder(), 1);
    EXPECT_EQ(alpha->CtrlBase()->ctrlCanvas->sortingOrder, 1);
    EXPECT_EQ(opened, 2);
    int alphaPanels = 0;
    for (const auto& child : manager->gameObject()->children())
        alphaPanels += child->name() == "AlphaWindow";
    EXPECT_EQ(alphaPanels, 1);
    EXPECT_EQ(manager->OpenUI<GammaWindow>()->openOrder(), 4);
    EXPECT_EQ(GameUIManager::OpenWindowNames(),
              (std::vector<std::string>{"AlphaWindow", "BetaWindow", "GammaWindow"}));

    // A hidden canvas comes back on reopening.
    alpha->CtrlBase()->ctrlCanvas->set_enabled(false);
    manager->OpenUI<AlphaWindow>();
    EXPECT_TRUE(alpha->CtrlBase()->ctrlCanvas->enabled());
}

TEST_F(GameUIManagerTest, HigherPriorityStaysOnTopOfNewerWindows) {
    auto top = manager->OpenUI<TopWindow>();
    auto alpha = manager->OpenUI<AlphaWindow>();
    Frames(1);
    EXPECT_GT(top->sortingLayer(), alpha->sortingLayer());
    EXPECT_GT(DrawIndex(*top), DrawIndex(*alpha));
    Tap(kOk);
    EXPECT_EQ(journal, Journal{"TopWindow ok"});
    EXPECT_EQ(manager->GetLayerThanTNum<AlphaWindow>(), 1);
    EXPECT_EQ(manager->GetLayerThanTNum<TopWindow>(), 0);
    EXPECT_EQ(manager->GetLayerThanTNum<BetaWindow>(), 0);  // not open
}

TEST_F(GameUIManagerTest, MaskTakesTapsBesideTheCardAndRunsItsAction) {
    Tap(kOutside);
    EXPECT_EQ(journal, Journal{"game tapped"});

    auto alpha = manager->OpenUI<AlphaWindow>();
    GameObject* mask = alpha->panelRoot()->GetChild(0);
    EXPECT_EQ(mask->name(), MaskScreenManager::kInstanceName);
    EXPECT_EQ(alpha->animRoot()->name(), "Content");  // taken before the mask went first
    EXPECT_FLOAT_EQ(mask->GetComponent<engine::UI::Image>()->color().a, 0.75f);
    Frames(1);
    Tap(kOutside);
    EXPECT_TRUE(journal.empty());  // no action yet: the mask still swallows the tap
    alpha->AddMaskClickAction([] { journal.push_back("first mask action"); });
    alpha->AddMaskClickAction([] { journal.push_back("mask tapped"); });
    Tap(kOutside);
    EXPECT_EQ(journal, Journal{"mask tapped"});

    // Without a mask the game beneath takes the tap.
    manager->CloseUI<AlphaWindow>();
    manager->OpenUI<GammaWindow>();
    Frames(1);
    Tap(kOutside);
    EXPECT_EQ(journal, Journal{"game tapped"});
}

TEST_F(GameUIManagerTest, QueueOpensTheNextWindowOnEveryClose) {
    std::vector<std::shared_ptr<AutoOpenWindow>> queue(3);
    for (auto& entry : queue)
        entry = std::make_shared<AutoOpenWindow>();
    queue[0]->Add<AlphaWindow>();
    queue[1]->Add<GammaWindow>(std::make_shared<CountParam>(7));
    queue[2]->Add<BetaWindow>();
    manager->AddAutoOpenWindow({queue[0], queue[1], queue[1], queue[2]});
    EXPECT_NE(manager->GetUI<AlphaWindow>(), nullptr);
    EXPECT_EQ(manager->queuedWindowCount(), 2u);  // the repeated entry is queued once

    manager->AddCloseAction([] { journal.push_back("closed"); });
    manager->AddCloseAction(
        [](WindowBase* window) { journal.push_back("closed " + window->uiName()); });
    // A class that is not open: nothing closes, nothing pops.
    EXPECT_FALSE(manager->CloseUI<BetaWindow>());
    EXPECT_FALSE(manager->CloseUI<WindowBase>());
    EXPECT_EQ(manager->queuedWindowCount(), 2u);

    journal.clear();
    EXPECT_TRUE(manager->CloseUI<AlphaWindow>());
    EXPECT_EQ(journal, (Journal{"GammaWindow loaded", "GammaWindow refreshed", "closed",
                                "closed AlphaWindow"}));
    auto gamma = manager->GetUI<GammaWindow>();
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CountParam>(gamma->openParam())->count, 7);
    EXPECT_EQ(manager->GetUI<AlphaWindow>(), nullptr);

    manager->CloseUI<GammaWindow>();
    EXPECT_NE(manager->GetUI<BetaWindow>(), nullptr);
    EXPECT_EQ(manager->queuedWindowCount(), 0u);
    EXPECT_TRUE(manager->CloseUI<BetaWindow>());  // an empty queue opens nothing
    EXPECT_TRUE(GameUIManager::OpenWindowNames().empty());
}

TEST_F(GameUIManagerTest, ActionsRunLastAddedFirstOnceEachAndMayRemoveThemselves) {
    GameUIManager::WindowAction second;
    const GameUIManager::WindowAction first(
        [](WindowBase* window) { journal.push_back("first " + window->uiName()); });
    second = GameUIManager::WindowAction([this, &second](WindowBase*) {
        journal.push_back("second");
        manager->RemoveOpenAction(second);
    });
    manager->AddOpenAction(first);
    manager->AddOpenAction(first);
    manager->AddOpenAction(second);
    manager->OpenUI<GammaWindow>();
    manager->OpenUI<BetaWindow>();
    EXPECT_EQ(journal,
              (Journal{"GammaWindow loaded", "GammaWindow refreshed", "second", "first GammaWindow",
                       "BetaWindow loaded", "BetaWindow refreshed", "first BetaWindow"}));

    // The window's own close action runs once, before the manager's.
    auto beta = manager->GetUI<BetaWindow>();
    beta->AddCloseAction([] { journal.push_back("replaced"); });
    beta->AddCloseAction([] { journal.push_back("own close"); });
    manager->AddCloseAction([](WindowBase*) { journal.push_back("manager close"); });
    journal.clear();
    manager->CloseUI<BetaWindow>();
    EXPECT_EQ(journal, (Journal{"own close", "manager close"}));
}

TEST_F(GameUIManagerTest, DelayedCloseButtonAppearsAtItsTimeAndClosesWithAShrink) {
    auto window = manager->OpenUI<ShrinkingWindow>();
    GameObject* content = window->animRoot();
    auto* ctrl = window->CtrlBase();
    GameObject* close = ctrl->delayShowBtn->gameObject();
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0);
    EXPECT_FALSE(close->activeSelf());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);

    Seconds(1.1);  // 1.4 s: still hidden, and where it will be the mask takes the tap
    EXPECT_FALSE(close->activeSelf());
    Tap(kClose);
    EXPECT_NE(manager->GetUI<ShrinkingWindow>(), nullptr);
    Seconds(0.1);
    EXPECT_TRUE(close->activeSelf());

    Tap(kClose);
    EXPECT_EQ(manager->GetUI<ShrinkingWindow>(), nullptr);
    engine::LifeWatch panel = window->panelRoot()->Watch();
    // Shrinking (InBack swells a little first): still drawn, but no longer taking taps.
    Seconds(0.2);
    EXPECT_TRUE(panel.Alive());
    EXPECT_LT(content->transform()->localScale().x, 0.8f);
    Tap(kOutside);
    EXPECT_EQ(journal, Journal{"game tapped"});
    Seconds(0.1);
    EXPECT_FALSE(panel.Alive());
}

TEST_F(GameUIManagerTest, WindowWithoutCloseMotionGoesAtOnce) {
    auto alpha = manager->OpenUI<AlphaWindow>();
    engine::LifeWatch panel = alpha->panelRoot()->Watch();
    manager->CloseUI<AlphaWindow>();
    Frames(1);
    EXPECT_FALSE(panel.Alive());
    Tap(kOutside);
    EXPECT_EQ(journal, Journal{"game tapped"});
}

TEST_F(GameUIManagerTest, CloseAllRunsNeitherCloseActionsNorTheQueue) {
    manager->OpenUI<AlphaWindow>();
    manager->OpenUI<BetaWindow>();
    auto waiting = std::make_shared<AutoOpenWindow>();
    waiting->Add<GammaWindow>();
    manager->AddAutoOpenWindow({waiting}, false);
    manager->AddCloseAction([] { journal.push_back("closed"); });
    journal.clear();
    manager->CloseAllUI();
    EXPECT_TRUE(GameUIManager::OpenWindowNames().empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->queuedWindowCount(), 1u);
    manager->ExecuteAutoOpenWindow();
    EXPECT_NE(manager->GetUI<GammaWindow>(), nullptr);
}

TEST_F(GameUIManagerTest, OpensRegisteredClassesByNameAndLogsUnknownOnes) {
    std::vector<std::string> errors;
    const size_t sink = engine::Debug::AddSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error)
            errors.push_back(line.text);
    });
    GameUIManager::RegisterWindowClass<GammaWindow>();
    auto gamma = manager->Open("GammaWindow", std::make_shared<CountParam>(3));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma, manager->GetUI<GammaWindow>());
    EXPECT_EQ(std::dynamic_pointer_cast<CountParam>(gamma->openParam())->count, 3);

    EXPECT_EQ(manager->Open("RedWindow"), nullptr);
    auto queued = std::make_shared<AutoOpenWindow>();
    queued->Add("RedWindow");
    manager->AddAutoOpenWindow({queued});
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>(
                          2, "GameUIManager.Open: no window class named \"RedWindow\""));
    EXPECT_EQ(GameUIManager::OpenWindowNames(), std::vector<std::string>{"GammaWindow"});
}

TEST_F(GameUIManagerTest, WindowWithoutPanelIsStillRegisteredAndCloses) {
    auto window = manager->OpenUI<NoPanelWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CtrlBase(), nullptr);
    EXPECT_EQ(window->uiName(), "NoPanelWindow");
    EXPECT_EQ(manager->GetUI<NoPanelWindow>(), window);
    EXPECT_EQ(GameUIManager::OpenWindowNames(), std::vector<std::string>{"NoPanelWindow"});
    EXPECT_TRUE(manager->CloseUI<NoPanelWindow>());
    EXPECT_EQ(manager->GetUI<NoPanelWindow>(), nullptr);
}

TEST_F(GameUIManagerTest, ManagerHoldsTheRootTheHiddenPoolAndTheCamera) {
    EXPECT_EQ(manager->name(), "GameUIManager");
    EXPECT_EQ(manager->gameObject()->parent()->name(), "UIFramework");
    ASSERT_NE(manager->uiRoot, nullptr);
    EXPECT_EQ(manager->uiRoot->name(), "UIRoot");
    EXPECT_EQ(manager->GetUIRootTransform(), manager->transform());
    ASSERT_NE(manager->poolRoot(), nullptr);
    EXPECT_EQ(manager->poolRoot()->name(), "UIPoolRoot");
    EXPECT_FALSE(manager->poolRoot()->GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(manager->GetUICamera(), UICamera::main());
    manager->SetUICamera(nullptr);
    EXPECT_EQ(manager->UiCamera(), nullptr);
}

}  // namespace
}  // namespace kozu::uiframework
