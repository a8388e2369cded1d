/*
 * Sets up a playable board without the rest of the game and keeps it busy with merges. The
 * platform and the silent outlets should be in place before the board is built, and StartMerge is
 * then called repeatedly on the board that BuildBenchBoard returns.
 */
#include "Support/BenchBoard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/UI.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardRules.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Manager/GameDataManager.h"

namespace bench {

using namespace engine;
using namespace Number;

std::unique_ptr<Platform> MakeBoardPlatform() {
    PlatformOptions options;
    options.width = 1080;
    options.height = 1920;
    options.headless = true;
    options.audio = false;
    auto platform = CreatePlatform(options);
    // A failed creation is passed on as null, with the screen size left untouched.
    if (platform)
        Screen::SetSize(platform->screenWidth(), platform->screenHeight());
    return platform;
}

void SilenceBoardOutlets() {
    BoardOutlets& o = BoardOutlets::Current();
    o.showWindow = [](BoardWindow) {};
    o.windowOpen = [] { return false; };
    o.showGamePanel = [] {};
    o.guideTile = [](UiIndex, Vector2) {};
    o.addGold = [](int) { return 0; };
    o.gameOver = [] {};
}

GameMainContent* BuildBenchBoard() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* managers = GameObject::Create("GameManagers");
    auto* data = managers->AddComponent<GameDataManager>();
    // The tile sprites and the data manager are ready before the board content is built, and the
    // pool is initialized before the game that draws on it.
    data->viewConfig.itemBgs = TileBackgrounds::Sprites();
    data->Init();
    data->gameConfig.set_IsNewGamePlay(true);
    GameObject* panel = GameObject::Create("GamePanel", canvas);
    panel->transform()->StretchToParent();
    GameMainContent* game = BoardScene::BuildGameContent(panel);
    ItemPool* pool = BoardScene::BuildItemPool(managers);
    pool->Init(game->box);
    game->Init();
    game->ShowMap();
    return game;
}

// Scans from cell 0 and clicks the first tile whose merge list holds more than one entry. When
// there is none, the board is dealt again and nothing is clicked, so that call starts no merge.
void StartMerge(GameMainContent& game) {
    const BoardTypes& types = game.numberMap().types();
    for (int cell = 0; cell < kBoardCells; ++cell) {
        if (BoardRules::GetMergeList(types, cell).size() > 1) {
            game.Click(UiIndex(cell, 0));
            return;
        }
    }
    game.ClearMap();
    // Set again before SetMap, as in BuildBenchBoard, so the new deal also counts as a new game.
    GameDataManager::Instance()->gameConfig.set_IsNewGamePlay(true);
    game.SetMap();
    game.ShowMap();
}

}  // namespace bench
