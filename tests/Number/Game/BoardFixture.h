// A board scene as the game builds it (canvas, data manager, pool, board controller) on
// a 1080 x 1920 screen, with every outgoing call of the board recorded, the save folder
// in a fresh temporary directory and the frame loop ticked at 1/60 s. Pointer taps go
// through the event system like a finger's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "../../Engine/Storage/TempDir.h"
#include "../../Engine/UI/UITestSupport.h"
#include "BoardText.h"
#include "Engine/Core/Random.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Text.h"
#include "Number/Data/LoadData.h"
#include "Number/Game/BoardAutomation.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Item/NumberItem.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Item/TouchItem.h"
#include "Number/Manager/GameDataManager.h"

namespace Number::testing {

class BoardFixture : public engine::UIFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    BoardFixture() {
        engine::Application::SetPersistentDataPath(dir.path().string());
        engine::PlayerPrefs::DeleteAll();
        engine::DOTween::Clear();
        engine::Random::InitState(1234);
        BoardScene::RegisterAssets();
        Record();
    }
    ~BoardFixture() override {
        engine::DOTween::Clear();
        BoardOutlets::Reset();
        engine::PlayerPrefs::DeleteAll();
        scene.Clear();
        engine::Resources::Reset();
    }

    // Every outgoing call becomes a line of `calls` ("window Revive", "gold -500" ...).
    void Record() {
        BoardOutlets& o = BoardOutlets::Current();
        o.showWindow = [this](BoardWindow w) {
            calls.push_back(std::string("window ") + ToString(w));
        };
        o.windowOpen = [this] { return windowOpen; };
        o.showGamePanel = [this] { calls.push_back("panel"); };
        o.guideTile = [this](UiIndex idx, engine::Vector2) {
            calls.push_back("guide " + std::to_string(idx.ToNumber()));
        };
        o.addGold = [this](int count) {
            calls.push_back("gold " + std::to_string(count));
            GameStatusConfig& config = data->gameConfig;
            config.set_Gold(std::max(0, config.Gold() + count));
            return config.Gold();
        };
        o.checkPropVideo = [](int) {};
        o.showComment = [this] { calls.push_back("comment"); };
        o.gameProcess = [this] { calls.push_back("gameProcess"); };
        o.openRed = [this] { calls.push_back("openRed"); };
        o.gameOver = [this] { calls.push_back("gameOver"); };
        o.playSound = [this](BoardSound s) {
            calls.push_back(std::string("sound ") + ToString(s));
        };
        o.vibrate = [this](int ms) { calls.push_back("vibrate " + std::to_string(ms)); };
    }

    // Saved progress and board as a returning player left them.
    void SaveBoard(const BoardTypes& ids, int highestId) {
        using engine::PlayerPrefs;
        PlayerPrefs::SetInt(SavedKeys::NewGamePlayKey, 1);
        PlayerPrefs::SetInt(SavedKeys::NewPlayerKey, 1);
        PlayerPrefs::SetInt(SavedKeys::HighestIdKey, highestId);
        LoadData saved;
        saved.map.assign(ids.begin(), ids.end());
        GameDataManager::SaveJson(saved, SavePath());
    }

    // Builds the scene the way start-up does and shows the board.
    void Build() {
        canvas = MakeCanvas("Canvas");
        canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        engine::GameObject* managers = engine::GameObject::Create("GameManagers");
        data = managers->AddComponent<GameDataManager>();
        data->viewConfig.itemBgs = TileBackgrounds::Sprites();
        data->Init();
        engine::GameObject* panel = engine::GameObject::Create("GamePanel", canvas);
        panel->transform()->StretchToParent();
        game = BoardScene::BuildGameContent(panel);
        pool = BoardScene::BuildItemPool(managers);
        pool->Init();
        game->Init();
        game->_event.ScoreUpdate = [this](int score) {
            events.push_back("score " + std::to_string(score));
        };
        game->_event.LevelUpdate = [this](int level, float) {
            events.push_back("level " + std::to_string(level));
        };
        game->_event.NumberUpdate = [this](int id) {
            events.push_back("number " + std::to_string(id));
        };
        game->_event.SetReplaceTarget = [this](int id, int end) {
            events.push_back("replace " + std::to_string(id) + " " + std::to_string(end));
        };
        game->ShowMap();
        calls.clear();
    }
    void Build(const BoardTypes& ids, int highestId) {
        SaveBoard(ids, highestId);
        Build();
    }

    std::string SavePath() const { return (dir / "LoadData.json").string(); }
    std::vector<int> SavedMap() const {
        return GameDataManager::LoadJson<LoadData>(SavePath()).map;
    }
    std::vector<int> ModelMap() const {
        const BoardTypes& types = game->numberMap().types();
        return {types.begin(), types.end()};
    }
    NumberItem* Tile(int cell) const { return game->TileAt(cell); }
    std::string Label(int cell) const { return Tile(cell)->text->text(); }
    bool TouchOn() const { return game->touch->allowTouch(); }
    int Score() const { return data->gameConfig.Score(); }

    // y-up screen position of a cell's centre.
    engine::Vector2 CellPoint(int x, int y) const {
        const std::optional<engine::Vector2> down = BoardCellCenter(x, y);
        return {down->x, static_cast<float>(engine::Screen::height()) - down->y};
    }
    // A finger on the cell in one frame and off it in the next.
    void TapCell(int x, int y) { Click(CellPoint(x, y)); }
    // Frames until `seconds` have passed since the frame that started the action (that
    // frame counts as the first).
    void RunTo(double seconds) {
        while (elapsed_ + kFrame / 2 < seconds) {
            loop.Tick(kFrame);
            elapsed_ += kFrame;
        }
    }
    // Marks the frame just run as the action's first (a tap through the pointer).
    void StartClock() { elapsed_ = kFrame; }
    // The action was started outside a frame (a direct call): the next frame is its first.
    void ResetClock() { elapsed_ = 0; }
    bool Called(const std::string& line) const {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    engine::testing::TempDir dir;
    engine::GameObject* canvas = nullptr;
    GameDataManager* data = nullptr;
    GameMainContent* game = nullptr;
    ItemPool* pool = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> events;
    bool windowOpen = false;

  private:
    double elapsed_ = 0;
};

}  // namespace Number::testing
