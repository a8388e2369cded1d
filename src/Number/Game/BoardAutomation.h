// What automation needs of the board: the screen position of a cell (for `tap-cell`),
// the 25 ids (the dump's "board") and a player that merges by itself (`--autoplay N`).
//
// Cells: x is the column (0..4, left to right), y the row (0..4, row 0 at the bottom),
// as the board numbers them (cell x + 5y).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Vector.h"

namespace Number {

class GameMainContent;

// The board controller of the active scene, if any (never makes one).
GameMainContent* FindBoard();
// Screen pixels, y down, of the centre of cell (x, y); nothing without a board or for a
// cell off the board.
std::optional<engine::Vector2> BoardCellCenter(int x, int y);
// The ids of the 25 cells, cell 0 first; empty without a board.
std::vector<int> BoardIds();

// Taps a random mergeable tile whenever the board takes touch, `merges` times (props
// never). It stops early, and reports done, when no merge is left (the revive window).
class BoardAutoplay : public engine::MonoBehaviour {
  public:
    int merges = 0;
    std::function<void()> onDone;
    // While it answers true the bot waits (a window is up). Without it a board with no
    // merge left ends the run at once; with it the bot waits for the game's own answer
    // (revive, game over) and gives up only after `stuckSeconds` with nothing to do.
    std::function<bool()> windowOpen;
    float stuckSeconds = 30;

    int played() const { return played_; }
    bool done() const { return done_; }
    void Update() override;

  private:
    void Finish();
    int played_ = 0;
    int frames_ = 0;
    float stuck_ = 0;
    bool done_ = false;
};

// Adds a BoardAutoplay on a new scene object "BoardAutoplay". The app calls it after
// building the scene, e.g. for `--autoplay N`:
//   Number::Autoplay(n, [&loop] { loop.RequestQuit(); });
BoardAutoplay* Autoplay(int merges, std::function<void()> onDone = {});

}  // namespace Number
