/*
 * Holds the board as two parallel arrays, ids in types_ and tile pointers in maps_, and applies to
 * both what BoardRules works out from the ids. A merge runs in steps: CheckMerge names the cells,
 * Merge fetches their tiles, MergeDelete empties the slots, CheckPosUpdate lowers the tiles'
 * indices and UpdatePos moves the grid to match. The order matters, since the later steps
 * overwrite what the earlier ones read. AddItem then stacks new tiles on the settled columns.
 */
#include "Number/Game/NumberMap.h"

#include "Engine/Core/Debug.h"
#include "Engine/Storage/Application.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

void NumberMap::Init() {
    _savePath = engine::Application::persistentDataPath() + kSaveFileName;
}

BoardTile* NumberMap::tile(int cell) const {
    return BoardRules::IsOnBoard(cell) ? maps_[static_cast<size_t>(cell)] : nullptr;
}

void NumberMap::Replace(const Tiles& tiles, const BoardTypes& ids) {
    maps_ = tiles;
    types_ = ids;
}

BoardTypes NumberMap::RandomList(int maxIndex) {
    types_ = BoardRules::RandomList(maxIndex, engine::Random::Shared());
    return types_;
}

LoadData NumberMap::Load() const {
    return GameDataManager::LoadJson<LoadData>(_savePath);
}

std::optional<BoardTypes> NumberMap::LoadMap() const {
    const LoadData data = Load();
    BoardTypes ids{};
    std::string problem;
    if (BoardRules::FromSavedMap(data.map, ids, &problem))
        return ids;
    engine::Debug::LogError("Board save " + _savePath + " unusable (" + problem +
                            "); starting a fresh board");
    GameDataManager::KeepAside(_savePath);
    return std::nullopt;
}

bool NumberMap::Save(LoadData loadData) const {
    loadData.score = 0;  // the score lives in the stored settings
    // The saved map comes from types_, not from the tiles, so a save between CheckPosUpdate and
    // UpdatePos would store the board before the fall. The record is a by-value copy, so the
    // caller's stays unchanged.
    loadData.map.assign(types_.begin(), types_.end());
    return GameDataManager::SaveJson(loadData, _savePath);
}

void NumberMap::Press(UiIndex idx) {
    if (BoardTile* chip = tile(idx.ToNumber()))
        chip->Press();
}

void NumberMap::Leave(UiIndex idx) {
    if (BoardTile* chip = tile(idx.ToNumber()))
        chip->Leave();
}

std::vector<int> NumberMap::TakeGroup(const MergeGroup& group) {
    std::vector<int> cells;
    cells.reserve(group.size());
    for (const MergeStep& step : group) {
        cells.push_back(step.cell);
        BoardTile* member = maps_[static_cast<size_t>(step.cell)];
        // A negative target marks a cell that was not reached from another one; its tile keeps its
        // old target. The target is passed as a flat cell number with 0 beside it, so cell 13
        // becomes UiIndex(13, 0).
        if (step.target >= 0 && member)
            member->target = UiIndex(step.target, 0);
    }
    return cells;
}

// Groups are searched in types_ from the cell the tile's index names, so pending falls must first
// be settled by UpdatePos. The search stops at the first real group, and only that group's tiles
// get targets.
std::optional<std::vector<int>> NumberMap::CheckMerge(std::span<BoardTile* const> chips) {
    for (BoardTile* chip : chips) {
        // A merge raises an id by one, so 24 is the last id that can still merge, giving 25.
        if (!chip || chip->index.type > kHighestMergeableId)
            continue;
        const MergeGroup group = BoardRules::GetMergeList(types_, chip->index.ToNumber());
        if (group.size() > 1)
            return TakeGroup(group);
    }
    return std::nullopt;
}

// Not a pure query: when a group is found, its tiles' targets are overwritten as in CheckMerge.
std::optional<std::vector<int>> NumberMap::CheckMergeAll() {
    const MergeGroup group = BoardRules::CheckMergeAll(types_);
    if (group.empty())
        return std::nullopt;
    return TakeGroup(group);
}

BoardTile* NumberMap::CheckMergeHint() const {
    return tile(BoardRules::CheckMergeHint(types_));
}

// Call this before MergeDelete, which drops the pointers. Empty cells stay in the result as null,
// so position i still belongs to ids[i].
std::vector<BoardTile*> NumberMap::Merge(const std::vector<int>& ids) const {
    std::vector<BoardTile*> tiles;
    tiles.reserve(ids.size());
    for (int cell : ids)
        tiles.push_back(tile(cell));
    return tiles;
}

void NumberMap::MergeDelete(const std::vector<int>& ids) {
    for (size_t i = 0; i < ids.size(); ++i) {
        const int cell = ids[i];
        if (!BoardRules::IsOnBoard(cell))
            continue;
        const auto slot = static_cast<size_t>(cell);
        // The list position decides the role. With ids {12, 13, 7} all holding 3, cell 12 becomes
        // 4 on the grid and on its tile, while 13 and 7 become 0 with no tile.
        if (i == 0) {
            ++types_[slot];
            if (maps_[slot])
                ++maps_[slot]->index.type;
        } else {
            types_[slot] = 0;
            maps_[slot] = nullptr;
        }
    }
}

BoardTile* NumberMap::DelIndex(int index) {
    BoardTile* removed = tile(index);
    if (BoardRules::IsOnBoard(index)) {
        types_[static_cast<size_t>(index)] = 0;
        maps_[static_cast<size_t>(index)] = nullptr;
    }
    return removed;
}

// Only the tiles' indices change here. A second call before UpdatePos would find the same falls in
// types_ and lower the tiles twice. `moved` is appended to, not cleared.
ColumnCounts NumberMap::CheckPosUpdate(std::vector<BoardTile*>& moved) {
    const GravityResult fall = BoardRules::Gravity(types_);
    for (const CellMove& move : fall.moves) {
        BoardTile* chip = maps_[static_cast<size_t>(move.from)];
        if (!chip)
            continue;
        // Cells in a column are kBoardColumns apart, so the division gives rows. With five
        // columns, a fall from cell 17 to 7 lowers y by 2.
        chip->index.y -= (move.from - move.to) / kBoardColumns;
        moved.push_back(chip);
    }
    return fall.emptyPerColumn;
}

// The upward order keeps tiles from overwriting each other. With five columns, cell 0 empty and
// tiles on 5 and 10, the tile on 5 moves to 0 first, which frees 5 for the one from 10.
void NumberMap::UpdatePos() {
    for (int cell = 0; cell < kBoardCells; ++cell) {
        BoardTile* chip = maps_[static_cast<size_t>(cell)];
        if (!chip)
            continue;
        const int destination = chip->index.ToNumber();
        if (destination == cell)
            continue;
        // Such a tile stays in its old slot, since its destination would index outside the arrays.
        if (!BoardRules::IsOnBoard(destination)) {
            engine::Debug::LogError("Tile on cell " + std::to_string(cell) +
                                    " names a cell off the board: " + chip->index.ToString());
            continue;
        }
        // Tiles only fall, so a destination below was already handled this pass.
        maps_[static_cast<size_t>(cell)] = nullptr;
        types_[static_cast<size_t>(cell)] = 0;
        maps_[static_cast<size_t>(destination)] = chip;
        types_[static_cast<size_t>(destination)] = chip->index.type;
    }
}

bool NumberMap::AddItem(int channelId, BoardTile* item) {
    const int row = BoardRules::StackRow(types_, channelId);
    if (!item || row < 0) {
        engine::Debug::LogError("No room for a new tile in column " + std::to_string(channelId));
        return false;
    }
    // Cells are numbered row by row: with five columns, column 2 and row 3 give cell 17.
    const auto cell = static_cast<size_t>(channelId + kBoardColumns * row);
    item->index.x = channelId;
    item->index.y = row;
    types_[cell] = item->index.type;
    maps_[cell] = item;
    return true;
}

// The returned list is the caller's way to hand the tiles back to the pool, because the board
// forgets them here.
std::vector<BoardTile*> NumberMap::ClearAll() {
    std::vector<BoardTile*> tiles;
    for (BoardTile*& chip : maps_) {
        if (chip)
            tiles.push_back(chip);
        chip = nullptr;
    }
    types_.fill(0);
    return tiles;
}

BoardTypes NumberMap::RandomListPos() {
    BoardRules::Shuffle(types_, engine::Random::Shared());
    return types_;
}

// The cell numbers index maps_ unchecked, so they must be on the board. Cells without a tile are
// skipped.
void NumberMap::ChangeCells(const std::vector<int>& cells, int targetId) {
    for (int cell : cells) {
        if (BoardTile* chip = maps_[static_cast<size_t>(cell)])
            chip->Change(targetId);
    }
}

void NumberMap::ChangeAll(int selectId, int targetId) {
    ChangeCells(BoardRules::ChangeAll(types_, selectId, targetId), targetId);
}

void NumberMap::ChangeAllLittle(int targetId) {
    ChangeCells(BoardRules::ChangeAllLittle(types_, targetId), targetId);
}

void NumberMap::SetBgId() {
    for (BoardTile* chip : maps_) {
        if (chip)
            chip->SetBg();
    }
}

}  // namespace Number
