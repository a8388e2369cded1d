// The entry of the puzzle's own logic and the owner of one game run: start-up in a fixed
// order, restart, revive and game over, gold, the board background, the rating prompt,
// and the merge progress fed to the cash-reward layer.
//
// Start-up (Awake, when the scene assembly adds this component after every other
// object): the configuration loader starts (its loaded callback calls Login(false)), the
// login event is broadcast, the resource prefix "UI/" is set, layout and progress are
// loaded, sound is initialised, every screen is registered, the tile pool is made.
// Start then takes the board controller and builds the board.
//
// The cash layer and the window framework are reached through `hooks`; an empty hook is
// skipped (so with no cash layer OpenRed and GameProcess do nothing).
#pragma once

#include <functional>
#include <string>

#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Number/Data/PropType.h"

namespace Number {

class AudioManager;
class GameDataManager;
class GameMainContent;
class ItemPool;
class ViewManager;

struct GameManagerHooks {
    // Window framework: the resource manager's extra load path (ResourcesMgr).
    std::function<void(const std::string& path)> setLoadExtraPath;
    // Cash layer: RedEnvelopeManager.IsRedEnvelopeOpen.
    std::function<bool()> isRedEnvelopeOpen;
    // Cash layer: RedCountDown.CheckRed (a reward is due).
    std::function<bool()> checkRed;
    // Window framework: GameUIManager.GetUI of the take-money window.
    std::function<bool()> isTakeMoneyWindowOpen;
    // Window framework: OpenUI of the take-money window; `onClose` becomes its close action.
    std::function<void(std::function<void()> onClose)> openTakeMoneyWindow;
    // Cash layer: RedCountDown.SetTime (restart the reward countdown).
    std::function<void()> restartRedCountDown;
    // Cash layer: RedEnvelopeManager.SendGamePassMsg / UpdateGameProcess.
    std::function<void()> sendGamePassMsg;
    std::function<void()> updateGameProcess;
};

class GameManager : public SimplenessMonoSingle<GameManager> {
  public:
    GameDataManager* data = nullptr;
    AudioManager* audio = nullptr;
    ViewManager* view = nullptr;
    ItemPool* pool = nullptr;
    PropType propType = PropType::None;
    GameMainContent* _game = nullptr;
    // The cash layer has been started (set by its configuration).
    bool red = false;
    bool _commentShow = false;
    int clearCount = 0;

    // Filled before the component is added (the scene assembly fills them).
    inline static GameManagerHooks hooks;

    void Awake() override;
    void Start() override;

    // Layout and progress, then sound.
    void InitConfig();

    void GameOver();
    void Restart();
    void Revive();
    // gold + count floored at 0, saved and shown; returns the balance.
    int AddGold(int count);
    void SetBgId(int id);
    void ShowComment();
    void OpenRed();
    void GameProcess();
    void Login(bool isLogin);
    void ToLoading();
    void ToStarPanel();
    // Enables the board and, for a new player, opens the guide (GameMainContent.ShowMap).
    void ShowMap();

    // Merges between pass messages (GameConfig.getMelonInterval, default 20).
    static int MelonInterval();
    // Highest id from which the rating prompt opens (GameConfig.showComment, default 11).
    static int ShowCommentThreshold();

  private:
    void InitPool();

    bool _configLogin = false;
};

}  // namespace Number
