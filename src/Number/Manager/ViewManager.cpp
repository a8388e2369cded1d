#include "Number/Manager/ViewManager.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/UI/Panel/GamePanel.h"

namespace Number {

void ViewManager::Init() {
    _panels.clear();
    _windows.clear();
    // Panels are all registered before the first panel Init, so one panel can look up another
    // there. If two share a type, the later one wins the lookup, but both still get Init.
    for (PanelBase* panel : panels) {
        if (panel && panel->panelType != PanelType::None)
            _panels[panel->panelType] = panel;
    }
    for (PanelBase* panel : panels) {
        if (panel)
            panel->Init();
    }
    // Windows are registered after the panels' Init has run, so on the first start GetWindow
    // returns null inside a panel's Init.
    for (WindowBase* window : windows) {
        if (window && window->windowType != WindowType::None)
            _windows[window->windowType] = window;
    }
    for (WindowBase* window : windows) {
        if (window)
            window->Init();
    }
    // Set last: during the first round of screen Init calls, the forwarding methods do nothing and
    // MoveGold returns 0.
    _data = GameDataManager::Instance();
    _game = dynamic_cast<GamePanel*>(GetPanel(PanelType::Game));
}

WindowBase* ViewManager::GetWindow(WindowType type) const {
    auto it = _windows.find(type);
    return it == _windows.end() ? nullptr : it->second;
}

PanelBase* ViewManager::GetPanel(PanelType type) const {
    auto it = _panels.find(type);
    return it == _panels.end() ? nullptr : it->second;
}

WindowBase* ViewManager::ShowWindow(WindowType type, Action onPlay, Action callback) {
    WindowBase* window = GetWindow(type);
    if (!window) {
        engine::Debug::LogWarning("ShowWindow: no window of type " +
                                  std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    // The actions are attached before Show so that they are in place when it starts.
    window->AddOnShowEvent(std::move(onPlay));
    window->AddShowCallBackEvent(std::move(callback));
    window->Show();
    engine::Debug::Log("Hide OKSpinManage Icon");
    return window;
}

PanelBase* ViewManager::ShowPanel(PanelType type, Action onPlay, Action callback) {
    PanelBase* panel = GetPanel(type);
    if (!panel) {
        engine::Debug::LogWarning("ShowPanel: no panel of type " +
                                  std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    panel->AddOnShowEvent(std::move(onPlay));
    panel->AddShowCallBackEvent(std::move(callback));
    panel->Show();
    return panel;
}

WindowBase* ViewManager::HideWindow(WindowType type, Action onPlay, Action callback) {
    WindowBase* window = GetWindow(type);
    if (!window)
        return nullptr;
    window->AddOnHideEvent(std::move(onPlay));
    window->AddHideCallBackEvent(std::move(callback));
    window->Hide();
    return window;
}

PanelBase* ViewManager::HideWindow(PanelType type, Action onPlay, Action callback) {
    PanelBase* panel = GetPanel(type);
    if (!panel)
        return nullptr;
    panel->AddOnHideEvent(std::move(onPlay));
    panel->AddHideCallBackEvent(std::move(callback));
    panel->Hide();
    return panel;
}

bool ViewManager::WindowOpen() const {
    return std::any_of(windows.begin(), windows.end(), [](const WindowBase* window) {
        // A closing window no longer counts: what its closing grants (the new-number
        // window's experience) may open the level-up window.
        return window && window->gameObject()->activeSelf() && !window->hiding();
    });
}

void ViewManager::ShowGold(int count) {
    if (_game)
        _game->ShowGold(std::max(0, count), false);
}

void ViewManager::ShowScore(int count) {
    if (_game)
        _game->ShowScore(std::max(0, count));
}

void ViewManager::CheckPropVideo(int gold) {
    if (_game)
        _game->CheckPropVideo(gold);
}

void ViewManager::SetBgId() {
    if (_game)
        _game->SetBgId();
}

int ViewManager::MoveGold(engine::Vector3 startPos, int count, Action endAction) {
    // `count` is not added to the balance; it only decides whether coins fly. With a balance of
    // 120, a count of 0 refreshes the text without running `endAction`, a count of 30 starts the
    // flight, and both return 120.
    const int gold = _data ? _data->gameConfig.Gold() : 0;
    if (count <= 0) {
        ShowGold(gold);
        return gold;
    }
    if (_game)
        _game->MoveGold(startPos, std::move(endAction), 0);  // 4 or 5 coins, whatever the amount
    else if (endAction)
        endAction();
    return gold;
}

}  // namespace Number
