/*
 * Runs the puzzle's start-up and then passes game events between the board, the saved data, the
 * screens and the cash hooks. Awake collects the other managers and loads the data, and Start
 * looks up the board afterwards, so methods that touch the board allow for it being null. Progress
 * changes go through data->gameConfig, and the screens are told the result.
 */
#include "Number/Manager/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/ViewManager.h"
#include "Number/Red/GameConfigManager.h"
#include "Number/UI/Panel/GamePanel.h"
#include "Number/UI/Panel/LoginPanel.h"

namespace Number {

namespace {

// Null when there is no configuration manager or it holds no configuration yet. The returned
// pointer keeps the configuration alive while the caller reads from it.
std::shared_ptr<GameConfig> AppliedConfig() {
    GameConfigManager* configs = GameConfigManager::Instance();
    return configs ? configs->_config : nullptr;
}

}  // namespace

int GameManager::MelonInterval() {
    auto config = AppliedConfig();
    // Without a loaded configuration the value comes from a default-constructed GameConfig, so the
    // default is kept in one place.
    return config ? config->getMelonInterval : GameConfig{}.getMelonInterval;
}

int GameManager::ShowCommentThreshold() {
    auto config = AppliedConfig();
    return config ? config->showComment : GameConfig{}.showComment;
}

void GameManager::Awake() {
    data = GameDataManager::Instance();
    audio = AudioManager::Instance();
    view = ViewManager::Instance();

    GameConfigManager* configs = GameConfigManager::Instance();
    // The loaded configuration lets the login panel finish, once per run.
    configs->hooks.login = [](bool isLogin) {
        // Looks the manager up when the callback runs instead of capturing this, so a late
        // configuration finds either a live manager or null. The flag keeps a second load from
        // opening the login panel again.
        GameManager* game = GameManager::Instance();
        if (!game || game->_configLogin)
            return;
        game->_configLogin = true;
        game->Login(isLogin);
    };
    // Comes after the hook is set, so a configuration that loads at once is not missed.
    configs->Init();
    KozuGames::KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
    if (hooks.setLoadExtraPath)
        hooks.setLoadExtraPath("UI/");
    InitConfig();
    view->Init();
    InitPool();
}

void GameManager::InitConfig() {
    data->Init();
    audio->Init(data->audioConfig);
}

// Marks the next game as a new one as soon as the game is lost; Revive takes the mark back when
// the player goes on.
void GameManager::GameOver() {
    data->gameConfig.set_IsNewGamePlay(true);
    view->ShowWindow(WindowType::GameOver);
}

int GameManager::AddGold(int count) {
    GameStatusConfig& status = data->gameConfig;
    // The sum is made in 64 bits, so it cannot overflow before it is clamped. With 50 gold, a
    // count of -80 gives -30 and is stored as 0; a sum above the largest int stays at that largest
    // value.
    const int balance = static_cast<int>(
        std::clamp<int64_t>(int64_t{status.Gold()} + count, 0, std::numeric_limits<int>::max()));
    status.set_Gold(balance);
    view->ShowGold(balance);
    if (GamePanel* panel = view->gamePanel())
        panel->CheckPropVideo(balance);
    return balance;
}

// Asks at most once per run through _commentShow, and across runs through the saved flag. With a
// threshold of 11, a highest id of 10 returns and 11 goes on.
void GameManager::ShowComment() {
    if (_commentShow || !data->gameConfig.ShowComment())
        return;
    if (data->gameConfig.HighestId() < ShowCommentThreshold())
        return;
    // Both flags change before the platform call, so a prompt that throws is logged and not tried
    // again.
    _commentShow = true;
    data->gameConfig.set_ShowComment(false);
    try {
        KozuGames::android::GamePlugin::showCommentPrompt();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("showCommentPrompt Error ") + error.what());
    }
}

void GameManager::OpenRed() {
    if (!red || !hooks.isRedEnvelopeOpen || !hooks.isRedEnvelopeOpen())
        return;
    if (!hooks.checkRed || !hooks.checkRed())
        return;
    // An empty hook here counts as a closed window, whereas the two checks above treat an empty
    // hook as a no.
    if (hooks.isTakeMoneyWindowOpen && hooks.isTakeMoneyWindowOpen())
        return;
    if (hooks.openTakeMoneyWindow) {
        // The countdown restarts when the window closes, not when it opens. The lambda needs no
        // capture because hooks is static.
        hooks.openTakeMoneyWindow([] {
            if (hooks.restartRedCountDown)
                hooks.restartRedCountDown();
        });
    }
}

void GameManager::GameProcess() {
    if (!red || !hooks.isRedEnvelopeOpen || !hooks.isRedEnvelopeOpen())
        return;
    ++clearCount;
    const int interval = MelonInterval();
    // An interval of -1 makes each counted merge a pass; 0 and other negative values make none,
    // and testing for above 0 first avoids a division by zero. With 20, merges 20 and 40 send the
    // pass message and those between send the progress update.
    const bool pass = interval == -1 || (interval > 0 && clearCount % interval == 0);
    const auto& send = pass ? hooks.sendGamePassMsg : hooks.updateGameProcess;
    if (send)
        send();
}

// When no login is needed the player counts as logged in at once; otherwise login is left alone
// here and ToLoading sets it. The panel opens in both cases.
void GameManager::Login(bool isLogin) {
    data->loginConfig.needLogin = isLogin;
    if (!isLogin)
        data->loginConfig.login = true;
    view->ShowPanel(PanelType::Login);
}

void GameManager::ToLoading() {
    data->loginConfig.login = true;
    // The cast gives null for a missing panel as well as for one of another type, and then only
    // the login flag changes.
    if (auto* login = dynamic_cast<LoginPanel*>(view->GetPanel(PanelType::Login)))
        login->ToLoading();
}

void GameManager::InitPool() {
    pool = engine::Scene::Active()->FindObjectOfType<ItemPool>();
    if (pool)
        pool->Init();
    else
        engine::Debug::LogWarning("GameManager: no tile pool in the scene");
}

// The board is set up here and not in Awake because it comes after the saved progress is loaded
// and the tile pool has been looked up.
void GameManager::Start() {
    _game = engine::Scene::Active()->FindObjectOfType<GameMainContent>();
    if (_game)
        _game->Init();
    else
        engine::Debug::LogWarning("GameManager: no board controller in the scene");
}

// BeginAction has to come before the flag changes, or the flag would be saved apart from the
// board. With no board in the scene, only the flag is set.
void GameManager::Restart() {
    // The cleared progress and the emptied board are saved together (ClearMap).
    if (_game)
        _game->BeginAction();
    data->gameConfig.set_IsNewGamePlay(true);
    if (!_game)
        return;
    _game->ClearMap();
    _game->SetMap();
    _game->ShowMap();
}

void GameManager::Revive() {
    // Saved with the shuffled board: alone, it would bring back the board saved before
    // the last merge, whose score is already counted.
    if (_game)
        _game->BeginAction();
    data->gameConfig.set_IsNewGamePlay(false);
    if (!_game)
        return;
    // Unlike Restart, this keeps the tiles and moves them to new places, so the game goes on from
    // the same board.
    _game->RandomPos();
    _game->ShowMap();
}

// The board's SetBgId takes no id, so the choice is stored in both settings records before the
// board is told.
void GameManager::SetBgId(int id) {
    data->gameConfig.set_BackgroundId(id);
    data->viewConfig.SetBgSprite(id);
    if (_game)
        _game->SetBgId();
}

void GameManager::ShowMap() {
    if (_game)
        _game->ShowMap();
}

void GameManager::ToStarPanel() {
    view->ShowPanel(PanelType::Game);
}

}  // namespace Number
