// The rules of the 5 x 5 number board as pure functions of the grid of number ids
// (0 = empty, 1..25 = a tile showing 2^id), cell 0 bottom-left, row by row upward:
// merge groups, gravity, stacking, refill with the spawn rule, the random fresh board and
// the shuffle. Nothing here knows about tiles, scenes or time; NumberMap applies the same
// rules to the tile objects and the board controller drives both.
//
// Random draws go through the engine's generator with Unity's Range semantics, in a fixed
// order (documented per function), so a seeded run is repeatable.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"

namespace Number {

inline constexpr int kBoardColumns = 5;
inline constexpr int kBoardRows = 5;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;
inline constexpr int kHighestNumberId = 25;
// The last id that still merges; 25 is the end of the line.
inline constexpr int kHighestMergeableId = 24;

using BoardTypes = std::array<int, kBoardCells>;
using ColumnCounts = std::array<int, kBoardColumns>;

// One cell of a merge group and the cell it was reached from (-1 for the tapped cell).
struct MergeStep {
    int cell = 0;
    int target = -1;
    bool operator==(const MergeStep&) const = default;
};
using MergeGroup = std::vector<MergeStep>;

// A tile falling from one cell to a lower cell of the same column.
struct CellMove {
    int from = 0;
    int to = 0;
    bool operator==(const CellMove&) const = default;
};

struct GravityResult {
    // In column order (x = 0..4), each column bottom-up.
    std::vector<CellMove> moves;
    // Empty cells per column after the fall: the new tiles each column needs.
    ColumnCounts emptyPerColumn{};
};

// A new tile dropped into a cell.
struct SpawnedTile {
    int cell = 0;
    int id = 0;
    bool operator==(const SpawnedTile&) const = default;
};

class BoardRules {
  public:
    static constexpr bool IsOnBoard(int cell) { return cell >= 0 && cell < kBoardCells; }
    static constexpr bool IsMergeableId(int id) { return id >= 1 && id <= kHighestMergeableId; }

    // The group of `cell`: a depth-first flood over edge neighbours of the same id, visiting
    // above (+5), below (-5), left (-1), right (+1) in that order. The tapped cell comes
    // first; every other step names the cell it was reached from, so the group collapses as
    // a chain toward the tapped cell. A lone cell gives a group of one; an empty cell, an
    // id above 24 or a cell off the board gives no group at all.
    static MergeGroup GetMergeList(const BoardTypes& types, int cell);

    // The first group of more than one cell over cells 0..24 in increasing order; empty when
    // no merge is left (the game is over).
    static MergeGroup CheckMergeAll(const BoardTypes& types);
    // Whether any merge is left; the same answer as CheckMergeAll, without building a group.
    static bool HasMerge(const BoardTypes& types);
    // For cells 24 down to 0, the first mergeable tile with an equal edge neighbour, or -1.
    static int CheckMergeHint(const BoardTypes& types);

    // Where every tile falls after cells were emptied; `types` is not changed.
    static GravityResult Gravity(const BoardTypes& types);
    // Moves the tiles as Gravity says and returns the result.
    static GravityResult ApplyGravity(BoardTypes& types);

    // The row a new tile lands on in `column`: one above the highest occupied row among
    // rows 0..3, or row 0 when those are empty; -1 when that cell is taken (a full column)
    // or the column is off the board.
    static int StackRow(const BoardTypes& types, int column);

    // Lowest id of a new tile, given the saved highest id: highestId - 8 from 10 on, else 1.
    static constexpr int SpawnMinId(int highestId) { return highestId >= 10 ? highestId - 8 : 1; }
    // A new tile's id: uniform over SpawnMinId .. SpawnMinId + 2 (one draw).
    static int SpawnId(int highestId, engine::Random::Generator& random);
    // Fills every empty cell, column by column (x = 0..4), each column bottom-up, drawing one
    // spawn id per new tile in that order. Expects a board on which gravity has run.
    static std::vector<SpawnedTile> Refill(BoardTypes& types, int highestId,
                                           engine::Random::Generator& random);

    // A fresh board: every cell drawn independently from 1 .. maxIndex - 1, cell 0 first.
    static BoardTypes RandomList(int maxIndex, engine::Random::Generator& random);
    // For i = 0..24, swaps cell i with a cell j drawn from 0..23 (when j differs from i).
    static void Shuffle(BoardTypes& types, engine::Random::Generator& random);

    // Every cell holding `selectId` takes `targetId`; returns the changed cells.
    static std::vector<int> ChangeAll(BoardTypes& types, int selectId, int targetId);
    // Every tile below `targetId` takes it (empty cells stay empty); returns the changed cells.
    static std::vector<int> ChangeAllLittle(BoardTypes& types, int targetId);

    // A saved map as a board: exactly 25 ids, each 1..25. Otherwise false, with `problem`
    // saying what is wrong (for the log); `out` is then untouched.
    static bool FromSavedMap(const std::vector<int>& map, BoardTypes& out,
                             std::string* problem = nullptr);
};

}  // namespace Number
