#include "Number/Other/GameScene.h"

#include "Number/Other/SceneOutlets.h"

#include <array>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"
#include "Number/Base/CanvasGradeUIBase.h"
#include "Number/Game/BoardAutomation.h"
#include "Number/Game/BoardScene.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/Other/WindowAutoanswer.h"
#include "Number/Red/GameConfigManager.h"
#include "Number/UI/Panel/BackgroundPanel.h"
#include "Number/UI/Panel/GamePanel.h"
#include "Number/UI/Panel/LoginPanel.h"
#include "Number/UI/Window/GameWindows.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Other/CashLayerTemplates.h"
#include "RedPacketCumulative/Other/RedCountDown.h"
#include "RedPacketCumulative/Other/TipsManager.h"
#include "RedPacketCumulative/Panes/CashPanes.h"
#include "RedPacketCumulative/ScratchCard/ScratchTemplates.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"

namespace Number {

namespace UiFactory = frameworks::ui::UiFactory;

using engine::GameObject;
using engine::Resources;

namespace {

constexpr int kHintSortingOrder = 5000;

template <class T>
T* ManagerObject(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

}  // namespace

void RegisterPanelTemplates() {
    Resources::RegisterTemplate(BackgroundPanel::kTemplate, BackgroundPanel::Build);
    Resources::RegisterTemplate(GamePanel::kTemplate, GamePanel::Build);
    Resources::RegisterTemplate(LoginPanel::kTemplate, LoginPanel::Build);
}

GameObject* BuildGameScene(engine::AudioDevice& audio, GameSceneOptions options) {
    UiFactory::RegisterSprites();
    kozu::uiframework::UIFrameworkTemplates::Register();
    BoardScene::RegisterAssets();
    kozu::LocalizationTemplates::Register();
    RedPacketCumulative::LocalizationTemplates::Register();
    RedPacketCumulative::CashLayerTemplates::Register();
    RedPacketCumulative::CashPanes::RegisterSprites();
    RedPacketCumulative::CashPanes::InstallLedgerScreen();
    RedPacketCumulative::ScratchTemplates::Register();
    RedPacketCumulative::LuckySlotsWindow::Register();
    RegisterPanelTemplates();
    RegisterGameWindows();
    WireBoardOutlets();

    GameObject* managers = GameObject::Create("GameScene");
    auto* data = ManagerObject<GameDataManager>(managers, "GameDataManager");
    data->gameConfig.adShow = options.adShow;
    // Seeding the sound switches at every start would undo the player's settings choices.
    data->gameConfig.isPlaying = false;
    data->viewConfig.itemBgs = TileBackgrounds::Sprites();
    auto* sound = ManagerObject<AudioManager>(managers, "AudioManager");
    sound->SetDevice(&audio);
    sound->vibrate = std::move(options.vibrate);
    ManagerObject<LocalAdManager>(managers, "LocalAdManager");
    auto* view = ManagerObject<ViewManager>(managers, "ViewManager");

    GameObject* canvasRoot = GameObject::Create("Canvas");
    canvasRoot->AddComponent<engine::Canvas>();
    auto* scaler = canvasRoot->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight =
        CanvasGradeUIBase::MatchForScreen(engine::Screen::width(), engine::Screen::height());
    // The same rule, followed as the window is resized: the canvas never has fewer units
    // than the reference on either side.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    canvasRoot->AddComponent<engine::GraphicRaycaster>();

    for (const char* name :
         {BackgroundPanel::kTemplate, GamePanel::kTemplate, LoginPanel::kTemplate}) {
        GameObject* object = Resources::Instantiate(name, canvasRoot);
        if (auto* panel = object ? object->GetComponent<PanelBase>() : nullptr)
            view->panels.push_back(panel);
    }
    for (const char* name : kGameWindowTemplates) {
        if (!Resources::HasTemplate(name)) {
            engine::Debug::LogWarning(std::string("game scene: no window template ") + name);
            continue;
        }
        GameObject* object = Resources::Instantiate(name, canvasRoot);
        if (auto* window = object ? object->GetComponent<WindowBase>() : nullptr)
            view->windows.push_back(window);
    }

    // The toasts draw above every screen, the window framework's too, and never take
    // touches.
    GameObject* hintCanvas = GameObject::Create("HintCanvas", canvasRoot);
    hintCanvas->transform()->StretchToParent();
    auto* hintSorting = hintCanvas->AddComponent<engine::Canvas>();
    hintSorting->overrideSorting = true;
    hintSorting->sortingOrder = kHintSortingOrder;
    kozu::uiframework::WindowSortingLayers::PlaceOverWindows(hintSorting);
    HintViewManager::Build(hintCanvas);
    // The cash layer's tips ("网络失败") over every screen, the toasts' layer included.
    RedPacketCumulative::TipsManager::Build(canvasRoot);

    BoardScene::BuildItemPool(managers);

    // Last: its creation runs the start-up over everything above.
    ManagerObject<GameManager>(managers, "GameManager");
    // Each applied configuration restarts the envelope timer with its pop interval.
    GameConfigManager* configs = GameConfigManager::Instance();
    if (!configs->hooks.initRewardTimer)
        configs->hooks.initRewardTimer = &RedPacketCumulative::RedCountDown::Init;
    // The scene's music, now that the start-up has set the switches: it plays when the
    // music switch is on, or from the moment the player turns it on.
    sound->PlayMusic(sound->bgMusic, 0);
    // The backdrop is on screen from the first frame; the game panel waits under the
    // login panel until the loading bar is full.
    view->ShowPanel(PanelType::Background);
    return canvasRoot;
}

namespace {

// A screen is on screen while it is active and shown: Show raised its canvas's sorting
// order, Hide dropped it to 0 (the game panel is active, under the login panel, before it
// is shown).
template <class Screen>
std::vector<std::string> ActiveNames(const std::vector<Screen*>& screens) {
    std::vector<std::string> names;
    for (const Screen* screen : screens) {
        if (!screen || !screen->gameObject()->activeInHierarchy())
            continue;
        if (screen->canvas && screen->canvas->sortingOrder == 0)
            continue;
        names.push_back(screen->gameObject()->name());
    }
    return names;
}

ViewManager* FindView() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindObjectOfType<ViewManager>() : nullptr;
}

}  // namespace

std::vector<std::string> ActivePanelNames() {
    ViewManager* view = FindView();
    return view ? ActiveNames(view->panels) : std::vector<std::string>{};
}

std::vector<std::string> ActiveWindowNames() {
    ViewManager* view = FindView();
    return view ? ActiveNames(view->windows) : std::vector<std::string>{};
}

BoardAutoplay* StartAutoplay(int merges, std::function<void()> onDone,
                             std::function<bool()> adOnScreen) {
    BoardAutoplay* player = Autoplay(merges, std::move(onDone));
    player->windowOpen = [adOnScreen] {
        return !ActiveWindowNames().empty() || (adOnScreen && adOnScreen());
    };
    player->gameObject()->AddComponent<WindowAutoanswer>()->paused = std::move(adOnScreen);
    return player;
}

}  // namespace Number
