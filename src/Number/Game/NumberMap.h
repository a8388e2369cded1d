// The board model: the number id of each of the 25 cells and the tile that shows it. It
// answers what the board controller asks (which tiles join a tapped tile, whether a merge
// is left, where tiles fall, where new tiles land) by applying BoardRules to its grid and
// keeping the tiles' own indices in step, and it reads and writes the board save file.
// It plays no animation and keeps no score. Tiles are not owned (the pool owns them).
//
// Between actions types()[n] is the id of maps()[n] and that tile's index names cell n;
// the controller restores this before touch is enabled again.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Number/Data/LoadData.h"
#include "Number/Data/UiIndex.h"
#include "Number/Game/BoardRules.h"
#include "Number/Game/BoardTile.h"

namespace Number {

class NumberMap {
  public:
    static constexpr int MaxX = kBoardColumns;
    static constexpr int MaxY = kBoardRows;
    // File name of the board save, appended to the persistent data folder.
    static constexpr const char* kSaveFileName = "/LoadData.json";

    using Tiles = std::array<BoardTile*, kBoardCells>;

    // Sets the save path (persistent data folder + "/LoadData.json").
    void Init();
    const std::string& savePath() const { return _savePath; }

    const BoardTypes& types() const { return types_; }
    const Tiles& maps() const { return maps_; }
    // The tile on `cell`, or null for an empty cell or a cell off the board.
    BoardTile* tile(int cell) const;
    // Takes a whole new board (the controller builds one tile per cell).
    void Replace(const Tiles& tiles, const BoardTypes& ids);

    // A fresh grid (ids 1 .. maxIndex - 1) drawn from the shared generator; the tiles are
    // left as they are, the controller rebuilds them.
    BoardTypes RandomList(int maxIndex);

    // The save file as it is; a missing or empty file gives a record without a map.
    LoadData Load() const;
    // The saved board, when the save holds a whole one. A save without a map, with a map of
    // another length than 25 or with ids outside 1..25 is logged and gives nothing, and the
    // file is kept aside ("LoadData.json.corrupt-<n>"), so the caller can start a fresh
    // board without losing what was there.
    std::optional<BoardTypes> LoadMap() const;
    // Writes `loadData` with the current grid as its map (and 0 as its score).
    bool Save(LoadData loadData) const;

    // Forwarded to the tile of idx's cell; other cells are ignored.
    void Press(UiIndex idx);
    void Leave(UiIndex idx);

    // The first group of more than one cell among the given tiles' groups (tiles with an
    // id above 24 are skipped), as cell numbers, tapped cell first. Each tile of the group
    // but the first gets as `target` the cell it was reached from.
    std::optional<std::vector<int>> CheckMerge(std::span<BoardTile* const> chips);
    // The same over cells 0..24 in order; nothing means no merge is left.
    std::optional<std::vector<int>> CheckMergeAll();
    // A tile with an equal edge neighbour (searched from cell 24 down), to point the guide at.
    BoardTile* CheckMergeHint() const;

    // The tiles of the listed cells, in list order.
    std::vector<BoardTile*> Merge(const std::vector<int>& ids) const;
    // The first listed cell's id (and its tile's) goes up by one; the others are emptied.
    void MergeDelete(const std::vector<int>& ids);
    // The tile of `index`, which is emptied; null for an empty or off-board cell.
    BoardTile* DelIndex(int index);

    // Gravity on the tiles' own indices: every tile that must fall has its index.y lowered
    // and is appended to `moved`; returns the empty cells per column. The grid itself moves
    // in UpdatePos.
    ColumnCounts CheckPosUpdate(std::vector<BoardTile*>& moved);
    // Moves every tile, cell 0 first, to the cell its index names.
    void UpdatePos();
    // Stacks `item` on top of column `channelId` (its index.type is its id). False, with an
    // error in the log, when the column is full or off the board.
    bool AddItem(int channelId, BoardTile* item);

    // Every tile on the board, in cell order; the board is empty afterwards.
    std::vector<BoardTile*> ClearAll();
    // Shuffles the grid in place (shared generator) and returns a copy; the tiles are not
    // touched (the controller rebuilds them).
    BoardTypes RandomListPos();
    // Every tile of `selectId` becomes `targetId` and plays its change flip.
    void ChangeAll(int selectId, int targetId);
    // Every tile below `targetId` becomes `targetId` the same way.
    void ChangeAllLittle(int targetId);
    // Every tile takes the current shared background.
    void SetBgId();

  private:
    // The group's cells in order; sets the target of every member but the first.
    std::vector<int> TakeGroup(const MergeGroup& group);
    void ChangeCells(const std::vector<int>& cells, int targetId);

    BoardTypes types_{};
    Tiles maps_{};
    std::string _savePath;
};

}  // namespace Number
