// The board controller: owns the board model, turns taps into merges, runs the three
// props (shuffle, replace, hammer), keeps score, experience, level and the highest
// number, animates every change as one timed sequence with touch off, saves the board
// after each change and opens the guide, level-up, new-number and revive windows.
//
// A merge of N tiles (t = mergeAnimTime, d = downAnimTime), times from the tap:
//   tile k (k = 1..N-1, in discovery order) slides onto the cell it was reached from
//   during [t(N-1-k), t(N-k)] and then returns to the pool, so the chain collapses
//   toward the tapped tile; at tN the tapped tile shows the next number, score and
//   experience grow by newId x N, fallen tiles slide down and new tiles drop in over d;
//   "xN" rises from the tapped tile (CountAnim, an overlay nothing waits for);
//   at tN + d the board is saved, the highest number checked and touch comes back
//   (or, with no merge left, the revive window opens).
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Tween/Sequence.h"
#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Number/Data/PropType.h"
#include "Number/Data/UiIndex.h"
#include "Number/Game/GameContentEvent.h"
#include "Number/Game/NumberMap.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Number {

class GameDataManager;
class HammerAnimItem;
class ItemPool;
class NumberItem;
class TouchItem;

class GameMainContent : public SimplenessMonoSingle<GameMainContent> {
  public:
    // Scene-set.
    engine::RectTransform* rect = nullptr;  // the board area
    engine::GameObject* box = nullptr;      // the 5 x 5 tile container, the tiles' parent
    engine::GameObject* effects = nullptr;  // over the box, unclipped: hammer, merge counters
    TouchItem* touch = nullptr;
    engine::GameObject* bgImg = nullptr;  // the board frame
    engine::GameObject* pop = nullptr;    // prop overlay, hidden when a prop ends
    HammerAnimItem* hammer = nullptr;
    float mergeAnimTime = 0.3f;
    float downAnimTime = 0.2f;

    // Shuffles tried before a merge is arranged by hand (see RandomPos).
    static constexpr int kMaxShuffleTries = 64;
    static constexpr float kShuffleSlideSeconds = 0.4f;
    static constexpr float kReplaceWaitSeconds = 0.7f;
    static constexpr float kRaiseWaitSeconds = 0.5f;

    // Lays out the board area and builds the board (fresh or from the save file).
    void Init();
    void InitEvent(GameContentEvent events) { _event = std::move(events); }
    void InitCanvas();
    void SetMap();
    // Touch on; for a new player the guide points at a mergeable tile.
    void ShowMap();
    // Resets progress of the board and returns every tile to the pool.
    void ClearMap();

    void Press(UiIndex idx);
    void Leave(UiIndex idx);
    // The tap: the armed prop's action, or a merge, or the tile springs back.
    void Click(UiIndex idx);

    void SetTouchStatus(bool isOn);
    // Arms (or, with None, disarms) a prop; `isLook`: paid with a video, so free.
    void SetPropStatus(PropType pType, bool isLook);
    void ClearProp();
    // No merge is left on the board.
    bool CheckGameOver();

    // Hammer: removes the tapped tile and refills.
    void PopOne(UiIndex idx);
    // Replace, first step: the tapped tile's id is chosen.
    void ReadyToReplace(UiIndex idx);
    // Replace, second step: every tile of the chosen id becomes `level`.
    void Change(int level);
    // Raises every tile below the lowest spawn id to it (after a new number).
    void ChangeLittle();
    // Shuffles the board until a merge exists (the shuffle prop and revive).
    void RandomPos();
    // Adds experience; a level-up opens its window. Returns the fill of the level bar.
    float AddExp(int count);
    // Progress written from now on is held until the running action saves its result, so
    // the action's cost, score and board are stored together or not at all. Every action
    // calls it itself; callers that change progress just before an action (a revive, the
    // experience of the new-number window) call it first.
    void BeginAction();
    // Every tile takes the current tile background.
    void SetBgId();

    // Anchored position of cell (x, y) inside the box; y = maxY is the drop-in start.
    engine::Vector2 CellPosition(int x, int y) const;

    NumberMap& numberMap() { return _numberMap; }
    const NumberMap& numberMap() const { return _numberMap; }
    PropType propType = PropType::None;
    GameContentEvent _event;
    // An action's sequence is playing (touch stays off until it completes).
    bool busy() const { return _running > 0; }
    NumberItem* TileAt(int cell) const;

  private:
    // After numbers changed in place: the prop ends, then revive or save and touch again.
    void FinishNumberChange();
    void Merge(const std::vector<int>& ids, int plies, int prop);
    // The board with the progress held since BeginAction, as one step.
    void Save();
    // The held progress alone: the board is not saved (no merge left, the revive window
    // decides what comes next).
    void SaveProgress();
    // The "xN" of a merge of `count` tiles rising from `pos` (an overlay: nothing waits
    // for it).
    void ShowCount(engine::Vector2 pos, int count);
    void AddScore(int count);
    bool UpdateHighest();
    // New tiles for the empty cells counted per column, stacked on their columns, placed
    // at the drop-in start and sliding to their cells from `at` over `seconds`.
    void Refill(engine::Sequence& sq, const ColumnCounts& empty, int savedHighestId, float at,
                float seconds);
    NumberItem* TakeTile();
    void ReturnTile(BoardTile* tile);
    // A shuffle that leaves a merge when the board's ids allow one.
    BoardTypes ShuffleForMerge();
    // Runs `sq` as the current action: touch stays off until `done` has run.
    void Play(const std::shared_ptr<engine::Sequence>& sq, std::function<void()> done);
    void HidePop();

    GameDataManager* _data = nullptr;
    ItemPool* _pool = nullptr;
    NumberMap _numberMap;
    int maxX = 5;
    int maxY = 5;
    int _highestId = 1;
    int _highestScore = 0;
    engine::Vector2 _numberSize{200, 200};
    engine::Vector2 _boxSize{1000, 1000};
    int _propPrice = 0;
    int _replaceId = -1;
    NumberItem* _selectItem = nullptr;
    int _running = 0;
};

}  // namespace Number
