/*
 * Works out the number board's moves on a plain array of 25 ids. Merging starts from Flood, which
 * collects a connected group, while the cheaper neighbour tests answer whether and where a group
 * exists. After a merge empties cells, gravity has to run before Refill, because StackRow finds a
 * landing cell from the highest tile and does not see gaps beneath it. No state is kept between
 * calls: the functions work on the board and random generator passed in.
 */
#include "Number/Game/BoardRules.h"

namespace Number {
namespace {

// Depth-first, in the order of discovery, exactly as the recursive flood visits cells;
// `seen` is a bit per cell so the "already in the list" test costs nothing.
void Flood(const BoardTypes& types, int cell, int from, uint32_t& seen, MergeGroup& group) {
    // The 25 cells fit in the 32 bits of the mask. Marking a cell before visiting its neighbours
    // is what stops the recursion from going in circles.
    const uint32_t bit = 1u << cell;
    if (seen & bit)
        return;
    seen |= bit;
    group.push_back({cell, from});
    const int id = types[static_cast<size_t>(cell)];
    const int x = cell % kBoardColumns;
    const auto visit = [&](int neighbour) {
        if (types[static_cast<size_t>(neighbour)] == id)
            Flood(types, neighbour, cell, seen, group);
    };
    // One row is 5 cells, so a step of 5 keeps the column, and a range check is enough to catch
    // the top and bottom edges.
    if (cell + kBoardColumns < kBoardCells)
        visit(cell + kBoardColumns);
    if (cell - kBoardColumns >= 0)
        visit(cell - kBoardColumns);
    // Sideways steps need the column test: cells 4 and 5 are consecutive numbers but lie at
    // opposite ends of two rows.
    if (x > 0)
        visit(cell - 1);
    if (x < kBoardColumns - 1)
        visit(cell + 1);
}

// Does not look at what the id is: two empty cells or two tiles of 25 also count as equal. Callers
// therefore test IsMergeableId first.
bool HasEqualNeighbour(const BoardTypes& types, int cell) {
    const int id = types[static_cast<size_t>(cell)];
    const int x = cell % kBoardColumns;
    return (cell + kBoardColumns < kBoardCells &&
            types[static_cast<size_t>(cell + kBoardColumns)] == id) ||
           (cell - kBoardColumns >= 0 && types[static_cast<size_t>(cell - kBoardColumns)] == id) ||
           (x > 0 && types[static_cast<size_t>(cell - 1)] == id) ||
           (x < kBoardColumns - 1 && types[static_cast<size_t>(cell + 1)] == id);
}

}  // namespace

MergeGroup BoardRules::GetMergeList(const BoardTypes& types, int cell) {
    MergeGroup group;
    // The board check must come first, since the id test indexes the array with `cell`, and Flood
    // does no checking of its own start.
    if (!IsOnBoard(cell) || !IsMergeableId(types[static_cast<size_t>(cell)]))
        return group;
    uint32_t seen = 0;
    Flood(types, cell, -1, seen, group);
    return group;
}

MergeGroup BoardRules::CheckMergeAll(const BoardTypes& types) {
    for (int cell = 0; cell < kBoardCells; ++cell) {
        // A lone cell has no group: only build one where a neighbour matches.
        if (IsMergeableId(types[static_cast<size_t>(cell)]) && HasEqualNeighbour(types, cell))
            return GetMergeList(types, cell);
    }
    return {};
}

bool BoardRules::HasMerge(const BoardTypes& types) {
    // Looking up and right from every cell sees every adjacent pair once.
    for (int cell = 0; cell < kBoardCells; ++cell) {
        const int id = types[static_cast<size_t>(cell)];
        if (!IsMergeableId(id))
            continue;
        if (cell + kBoardColumns < kBoardCells &&
            types[static_cast<size_t>(cell + kBoardColumns)] == id)
            return true;
        if (cell % kBoardColumns < kBoardColumns - 1 && types[static_cast<size_t>(cell + 1)] == id)
            return true;
    }
    return false;
}

int BoardRules::CheckMergeHint(const BoardTypes& types) {
    // Counting down tries the top row first, from right to left, so the hint can name a different
    // group than CheckMergeAll finds.
    for (int cell = kBoardCells - 1; cell >= 0; --cell) {
        if (IsMergeableId(types[static_cast<size_t>(cell)]) && HasEqualNeighbour(types, cell))
            return cell;
    }
    return -1;
}

GravityResult BoardRules::Gravity(const BoardTypes& types) {
    GravityResult result;
    for (int x = 0; x < kBoardColumns; ++x) {
        // Counts the gaps met so far, which is how many rows the next tile falls. With tiles in
        // cells 0 and 10 of column 0, cell 5 adds one gap, so 10 moves to 5; cells 15 and 20 bring
        // the column's count to 3.
        int empty = 0;
        for (int y = 0; y < kBoardRows; ++y) {
            const int cell = x + kBoardColumns * y;
            if (types[static_cast<size_t>(cell)] == 0)
                ++empty;
            else if (empty > 0)
                result.moves.push_back({cell, cell - kBoardColumns * empty});
        }
        result.emptyPerColumn[static_cast<size_t>(x)] = empty;
    }
    return result;
}

GravityResult BoardRules::ApplyGravity(BoardTypes& types) {
    // All moves are worked out on the unchanged board before the first tile is shifted.
    GravityResult result = Gravity(types);
    // Within a column the moves go bottom-up and only downward, so a destination is always
    // empty (or already vacated) when its tile arrives.
    for (const CellMove& move : result.moves) {
        types[static_cast<size_t>(move.to)] = types[static_cast<size_t>(move.from)];
        types[static_cast<size_t>(move.from)] = 0;
    }
    return result;
}

int BoardRules::StackRow(const BoardTypes& types, int column) {
    if (column < 0 || column >= kBoardColumns)
        return -1;
    int row = 0;
    // Starts at row 3, so row 4 is chosen only when row 3 is occupied. Tiles in rows 0 and 1 give
    // row 2; tiles in rows 0 and 2 give row 3 and leave the gap at row 1.
    for (int r = kBoardRows - 2; r >= 0; --r) {
        if (types[static_cast<size_t>(column + kBoardColumns * r)] != 0) {
            row = r + 1;
            break;
        }
    }
    // Only a full column gets here with an occupied landing cell; never overwrite it.
    return types[static_cast<size_t>(column + kBoardColumns * row)] == 0 ? row : -1;
}

int BoardRules::SpawnId(int highestId, engine::Random::Generator& random) {
    const int lowest = SpawnMinId(highestId);
    // The upper bound is excluded, so three ids are possible: a highest id of 12 gives 4, 5 or 6.
    return random.Range(lowest, lowest + 3);
}

std::vector<SpawnedTile> BoardRules::Refill(BoardTypes& types, int highestId,
                                            engine::Random::Generator& random) {
    std::vector<SpawnedTile> spawned;
    for (int x = 0; x < kBoardColumns; ++x) {
        // Each new tile raises the landing row, so the loop ends with -1 once the column is full.
        // The landing row is asked again after each placement because the board has changed.
        for (int row = StackRow(types, x); row >= 0; row = StackRow(types, x)) {
            const int cell = x + kBoardColumns * row;
            const int id = SpawnId(highestId, random);
            types[static_cast<size_t>(cell)] = id;
            spawned.push_back({cell, id});
        }
    }
    return spawned;
}

BoardTypes BoardRules::RandomList(int maxIndex, engine::Random::Generator& random) {
    BoardTypes types{};
    // maxIndex is excluded: 6 gives ids 1 to 5. Cells are drawn independently, so nothing here
    // guarantees a merge.
    for (int& id : types)
        id = random.Range(1, maxIndex);
    return types;
}

void BoardRules::Shuffle(BoardTypes& types, engine::Random::Generator& random) {
    for (int i = 0; i < kBoardCells; ++i) {
        // A number is drawn even when no swap follows, so a shuffle takes 25 draws in every case
        // and a seeded run stays in step.
        const int j = random.Range(0, kBoardCells - 1);
        if (j != i)
            std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(j)]);
    }
}

std::vector<int> BoardRules::ChangeAll(BoardTypes& types, int selectId, int targetId) {
    std::vector<int> changed;
    if (selectId == 0)
        return changed;  // empty cells are not tiles to replace
    for (int cell = 0; cell < kBoardCells; ++cell) {
        // With equal ids the board stays as it is, but the matching cells are still returned as
        // changed.
        if (types[static_cast<size_t>(cell)] == selectId) {
            types[static_cast<size_t>(cell)] = targetId;
            changed.push_back(cell);
        }
    }
    return changed;
}

std::vector<int> BoardRules::ChangeAllLittle(BoardTypes& types, int targetId) {
    std::vector<int> changed;
    for (int cell = 0; cell < kBoardCells; ++cell) {
        const int id = types[static_cast<size_t>(cell)];
        // Zero is below any positive target, so without the first test empty cells would turn into
        // tiles.
        if (id != 0 && id < targetId) {
            types[static_cast<size_t>(cell)] = targetId;
            changed.push_back(cell);
        }
    }
    return changed;
}

bool BoardRules::FromSavedMap(const std::vector<int>& map, BoardTypes& out, std::string* problem) {
    if (map.size() != static_cast<size_t>(kBoardCells)) {
        if (problem)
            *problem = map.empty() ? "no map"
                                   : "map has " + std::to_string(map.size()) +
                                         " cells instead of " + std::to_string(kBoardCells);
        return false;
    }
    for (size_t cell = 0; cell < map.size(); ++cell) {
        // Zero is refused too: a saved board has to be full.
        if (map[cell] < 1 || map[cell] > kHighestNumberId) {
            if (problem)
                *problem = "cell " + std::to_string(cell) + " holds " + std::to_string(map[cell]) +
                           ", not a number id 1.." + std::to_string(kHighestNumberId);
            return false;
        }
    }
    // Copied only after every cell has passed, so a refused map leaves `out` as it was.
    std::copy(map.begin(), map.end(), out.begin());
    return true;
}

}  // namespace Number
