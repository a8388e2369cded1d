/*
 * Lets automation read the active scene's board and play on it. Each query looks the board up
 * again through FindBoard, so no pointer is kept across a scene change. The autoplayer works frame
 * by frame: it waits while a window is open or the board is busy, then clicks a random cell whose
 * merge group has more than one member.
 */
#include "Number/Game/BoardAutomation.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Item/TouchItem.h"

namespace Number {

using namespace engine;

GameMainContent* FindBoard() {
    Scene* scene = Scene::Active();
    return scene ? scene->FindObjectOfType<GameMainContent>() : nullptr;
}

std::optional<Vector2> BoardCellCenter(int x, int y) {
    GameMainContent* game = FindBoard();
    if (!game || !game->box || x < 0 || x >= NumberMap::MaxX || y < 0 || y >= NumberMap::MaxY)
        return std::nullopt;
    const Vector2 world = game->box->transform()->TransformPoint(game->CellPosition(x, y));
    // World y grows upward and the result downward: on a screen 1920 high, y 500 becomes 1420.
    return Vector2{world.x, static_cast<float>(Screen::height()) - world.y};
}

std::vector<int> BoardIds() {
    GameMainContent* game = FindBoard();
    if (!game)
        return {};
    const BoardTypes& types = game->numberMap().types();
    return {types.begin(), types.end()};
}

void BoardAutoplay::Update() {
    if (done_)
        return;
    ++frames_;
    // Checked before the board's state, so the run ends on the update after the last click, even
    // if that merge is still playing.
    if (played_ >= merges) {
        Finish();
        return;
    }
    if (windowOpen && windowOpen()) {
        stuck_ = 0;
        return;
    }
    GameMainContent* game = FindBoard();
    // Between actions only: touch on and nothing playing.
    if (!game || game->busy() || !game->touch || !game->touch->allowTouch() ||
        game->propType != PropType::None)
        return;
    const BoardTypes& types = game->numberMap().types();
    std::vector<int> mergeable;
    for (int cell = 0; cell < kBoardCells; ++cell) {
        if (BoardRules::GetMergeList(types, cell).size() > 1)
            mergeable.push_back(cell);
    }
    if (mergeable.empty()) {
        // Only updates with a free board and no merge add to this time; an open window or a new
        // click sets it back to zero.
        stuck_ += Time::deltaTime();
        if (!windowOpen || stuck_ >= stuckSeconds)
            Finish();
        return;
    }
    stuck_ = 0;
    // The integer Range leaves out its upper bound, so the index stays inside the list, which is
    // not empty here.
    const int cell =
        mergeable[static_cast<size_t>(Random::Range(0, static_cast<int>(mergeable.size())))];
    game->Click(UiIndex(cell, 0));
    ++played_;
}

void BoardAutoplay::Finish() {
    // Set before the callback, so later updates return at once and onDone runs a single time.
    done_ = true;
    Debug::Log("Autoplay: " + std::to_string(played_) + " merges in " + std::to_string(frames_) +
               " frames");
    if (onDone)
        onDone();
}

BoardAutoplay* Autoplay(int merges, std::function<void()> onDone) {
    auto* player = GameObject::Create("BoardAutoplay")->AddComponent<BoardAutoplay>();
    player->merges = merges;
    player->onDone = std::move(onDone);
    return player;
}

}  // namespace Number
