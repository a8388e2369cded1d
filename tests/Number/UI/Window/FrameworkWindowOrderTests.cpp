// The window framework beside the puzzle's screens: a framework window draws over an
// open puzzle window and takes its taps; a puzzle window put on a framework layer draws
// over the framework windows below that layer and takes the taps back.
#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasWalk.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/UI/Window/SettingWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

using kozu::uiframework::EWindowPriority;
using kozu::uiframework::GameUIManager;
using kozu::uiframework::WindowSortingLayers;

std::vector<std::string> maskTaps;

// A dimmed card of the cash layer's kind near the top (clear of the settings switches),
// on the given layer.
void RegisterCashPanel(const std::string& name, EWindowPriority priority) {
    engine::Resources::RegisterTemplate("UI/" + name, [name, priority](engine::GameObject* parent) {
        kozu::uiframework::UIPanelLayout layout(parent, name);
        frameworks::ui::WindowArt::CardWithTitle(layout.content, {0, 750}, {900, 300}, name);
        auto* ctrl = layout.root->AddComponent<kozu::uiframework::UICtrlBase>();
        ctrl->WindowPriority = priority;
        ctrl->m_UseMask = true;
        return layout.root;
    });
}

template <class Self>
class CashWindow : public kozu::uiframework::WindowBase {
  public:
    void OnLoadSuccess() override {
        WindowBase::OnLoadSuccess();
        AddMaskClickAction([name = uiName()] { maskTaps.push_back(name); });
    }
};
class LowCashWindow : public CashWindow<LowCashWindow> {};
class HighCashWindow : public CashWindow<HighCashWindow> {};

class FrameworkWindowOrderTest : public WindowScene {
  protected:
    FrameworkWindowOrderTest() {
        maskTaps.clear();
        kozu::uiframework::UIFrameworkTemplates::Register();
        RegisterCashPanel("LowCashWindow", EWindowPriority::UILayer0);
        RegisterCashPanel("HighCashWindow", EWindowPriority::UILayer30);
        kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");
        ui = GameUIManager::GetInstance();
    }

    int DrawIndex(const engine::Canvas* target) {
        const std::vector<engine::CanvasBatch>& batches = walk.Prepare();
        for (size_t i = 0; i < batches.size(); ++i) {
            if (batches[i].canvas == target)
                return static_cast<int>(i);
        }
        return -1;
    }
    template <class T>
    const engine::Canvas* CanvasOf(const std::shared_ptr<T>& window) {
        return window->CtrlBase()->ctrlCanvas;
    }
    int Sound() const { return Stored(SavedKeys::SoundIsOnKey); }

    GameUIManager* ui = nullptr;
    engine::CanvasWalk walk;
};

TEST_F(FrameworkWindowOrderTest, FrameworkAndPuzzleWindowsStackByLayerThenOrder) {
    const std::string sound = "SettingWindow/Content/Card/Body/Sound";
    auto* setting = Open<SettingWindow>(WindowType::Setting);
    const int soundOn = Sound();
    Tap(sound);
    ASSERT_NE(Sound(), soundOn);  // the switch answers while nothing covers it
    Tap(sound);

    // A cash window of the lowest priority still covers the puzzle window.
    auto low = ui->OpenUI<LowCashWindow>();
    Frames(1);
    EXPECT_GT(DrawIndex(CanvasOf(low)), DrawIndex(setting->canvas));
    Tap(sound);
    EXPECT_EQ(Sound(), soundOn);
    EXPECT_EQ(maskTaps, std::vector<std::string>{"LowCashWindow"});

    // The puzzle window lifted onto a framework layer goes over it and answers again.
    setting->canvas->set_sortingLayerID(WindowSortingLayers::ValueOf(EWindowPriority::UILayer10));
    Frames(1);
    EXPECT_GT(DrawIndex(setting->canvas), DrawIndex(CanvasOf(low)));
    Tap(sound);
    EXPECT_NE(Sound(), soundOn);

    // A cash window of a higher layer covers both, until it closes.
    auto high = ui->OpenUI<HighCashWindow>();
    Frames(1);
    EXPECT_GT(DrawIndex(CanvasOf(high)), DrawIndex(setting->canvas));
    Tap(sound);
    EXPECT_NE(Sound(), soundOn);
    EXPECT_EQ(maskTaps, (std::vector<std::string>{"LowCashWindow", "HighCashWindow"}));
    ui->CloseUI<HighCashWindow>();
    Frames(1);
    Tap(sound);
    EXPECT_EQ(Sound(), soundOn);
    EXPECT_EQ(GameUIManager::OpenWindowNames(), std::vector<std::string>{"LowCashWindow"});
}

}  // namespace
}  // namespace Number::testing
