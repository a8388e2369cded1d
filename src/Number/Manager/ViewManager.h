// The puzzle's screens by type: registers every panel and window at start-up, shows and
// hides them (each with its own motion) and forwards the head-up display updates to the
// game panel.
//
//   ViewManager::Instance()->ShowWindow(WindowType::Setting);
//   ViewManager::Instance()->ShowGold(gold);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Number/Base/PanelBase.h"
#include "Number/Base/WindowBase.h"

namespace Number {

class GameDataManager;
class GamePanel;

class ViewManager : public SimplenessMonoSingle<ViewManager> {
  public:
    using Action = std::function<void()>;

    // Scene-set: the screens, in the order they are initialised.
    std::vector<PanelBase*> panels;
    std::vector<WindowBase*> windows;

    // Registers every screen whose type is not None and runs every screen's Init
    // (panels first, in array order).
    void Init();

    WindowBase* ShowWindow(WindowType type, Action onPlay = {}, Action callback = {});
    PanelBase* ShowPanel(PanelType type, Action onPlay = {}, Action callback = {});
    WindowBase* HideWindow(WindowType type, Action onPlay = {}, Action callback = {});
    PanelBase* HideWindow(PanelType type, Action onPlay = {}, Action callback = {});

    // Any window of `windows` active.
    bool WindowOpen() const;
    PanelBase* GetPanel(PanelType type) const;
    WindowBase* GetWindow(WindowType type) const;

    // Forwarded to the game panel, floored at 0.
    void ShowGold(int count);
    void ShowScore(int count);
    void CheckPropVideo(int gold);
    // The next-number badge takes the new tile background.
    void SetBgId();
    // Flies coins from `startPos` (world) into the gold counter and runs `endAction` when
    // they have arrived; `count` <= 0 only refreshes the gold text. Returns the balance.
    int MoveGold(engine::Vector3 startPos, int count, Action endAction = {});

    GamePanel* gamePanel() const { return _game; }

  private:
    std::map<PanelType, PanelBase*> _panels;
    std::map<WindowType, WindowBase*> _windows;
    GameDataManager* _data = nullptr;
    GamePanel* _game = nullptr;
};

}  // namespace Number
