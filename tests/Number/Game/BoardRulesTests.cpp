/*
 * Checks the board's rules as plain functions on 25 ids, with no scene or tweens. Boards are
 * written as text with the top row first, while cells count from the bottom left, so cell 0 is the
 * first entry of the last string. The tests follow a turn: find a group, let tiles fall, refill
 * the holes, then shuffle, replace or load a board. Random rules take their generator as an
 * argument, so a second generator with the same seed can replay the draws and show both their
 * order and their number.
 */
#include "Number/Game/BoardRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardText.h"

namespace Number {
namespace {

using testing::Board;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Show;

// One board, the cell tapped on it and the group that tap should find. An empty expected list
// means the tap starts no merge.
struct GroupCase {
    const char* name;
    BoardTypes board;
    int tapped;
    MergeGroup expected;  // cell and the cell it was reached from
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeGroupTest : public ::testing::TestWithParam<GroupCase> {};

// The vectors are compared in order, not as sets. The order matters to the game, which collapses a
// group from the last entry back to the first, each tile sliding onto the cell it was reached
// from.
TEST_P(MergeGroupTest, DepthFirstOrderWithTargets) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(BoardRules::GetMergeList(c.board, c.tapped), c.expected) << Show(c.board);
}

// Each entry is {cell, cell it was reached from}, with -1 for the tapped cell. In the fourth case
// the tap on 6 climbs to 11 and 16, returns to 6 for 1 below, finds 5 on the left empty, and then
// goes right to 7 and 8. A lone tile still gives a list of one, whereas an id of 25, an empty cell
// and a cell off the board give none.
INSTANTIATE_TEST_SUITE_P(
    Boards, MergeGroupTest,
    ::testing::Values(
        GroupCase{"LoneTile",
                  Board({". . . . .", ". . . . .", ". . . . .", "2 . . . .", "1 2 . . ."}),
                  0,
                  {{0, -1}}},
        // Four 2s in an L, tapped at either end: the chain follows the L.
        GroupCase{"LTappedAtTheFoot",
                  Board({". . . . .", ". . . . .", ". . . . .", ". . 1 . .", "1 1 1 . ."}),
                  0,
                  {{0, -1}, {1, 0}, {2, 1}, {7, 2}}},
        GroupCase{"LTappedAtTheTop",
                  Board({". . . . .", ". . . . .", ". . . . .", ". . 1 . .", "1 1 1 . ."}),
                  7,
                  {{7, -1}, {2, 7}, {1, 2}, {0, 1}}},
        // Up is explored to its end before down, left and right: not breadth-first.
        GroupCase{"UpBeforeDownBeforeLeftBeforeRight",
                  Board({". . . . .", ". 1 . . .", ". 1 . . .", ". 1 1 1 .", ". 1 . . ."}),
                  6,
                  {{6, -1}, {11, 6}, {16, 11}, {1, 6}, {7, 6}, {8, 7}}},
        // A loop is entered once; the last cell is reached around the ring.
        GroupCase{"SquareLoop",
                  Board({". . . . .", ". . . . .", ". . . . .", "3 3 . . .", "3 3 . . ."}),
                  0,
                  {{0, -1}, {5, 0}, {6, 5}, {1, 6}}},
        GroupCase{"OnlyEqualIdsJoin",
                  Board({". . . . .", ". . . . .", ". . . . .", "2 2 . . .", "2 1 . . ."}),
                  0,
                  {{0, -1}, {5, 0}, {6, 5}}},
        // Cells 4 and 5 follow each other in number but are not neighbours.
        GroupCase{"NoWrapAcrossRows",
                  Board({". . . . .", ". . . . .", ". . . . .", "2 . . . .", ". . . . 2"}),
                  4,
                  {{4, -1}}},
        GroupCase{"TwentyFoursMerge",
                  Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", "24 24 . . ."}),
                  1,
                  {{1, -1}, {0, 1}}},
        GroupCase{"TwentyFivesNeverMerge",
                  Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", "25 25 . . ."}),
                  0,
                  {}},
        GroupCase{"EmptyCellHasNoGroup",
                  Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 1 1 ."}),
                  0,
                  {}},
        GroupCase{"OffTheBoard",
                  Board({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"}),
                  25,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardRulesTest, WholeBoardSearchTakesTheLowestCellWithAGroup) {
    const BoardTypes board =
        Board({"5 5 1 2 3", "1 2 3 4 1", "2 3 4 1 2", "4 1 2 1 4", "1 2 3 1 2"});
    // Cells 3, 8, 13 (id 1) hold the lowest group; 20/21 (id 5) come later.
    EXPECT_THAT(BoardRules::CheckMergeAll(board),
                ElementsAre(MergeStep{3, -1}, MergeStep{8, 3}, MergeStep{13, 8}));
    // HasMerge and CheckMergeHint answer the same question as the full search by other routes, so
    // every board here is put to all three.
    EXPECT_TRUE(BoardRules::HasMerge(board));
    // The hint searches from the top: cell 21 has its equal neighbour 20.
    EXPECT_EQ(BoardRules::CheckMergeHint(board), 21);
}

// A checkerboard gives each tile equal ids at its corners but never at its sides. The hint reports
// -1 when it finds nothing.
TEST(BoardRulesTest, NoMergeWhenEqualIdsTouchOnlyDiagonally) {
    const BoardTypes board =
        Board({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"});
    EXPECT_TRUE(BoardRules::CheckMergeAll(board).empty());
    EXPECT_FALSE(BoardRules::HasMerge(board));
    EXPECT_EQ(BoardRules::CheckMergeHint(board), -1);
}

// Cells 20 and 21 both hold 25 and cells 8 and 9 are both empty, so plain equality of neighbours
// would find two pairs. Both must be ruled out by value: 25 is the highest id, and 0 means a hole.
TEST(BoardRulesTest, TwentyFivesAndEmptyCellsAreNeitherMergesNorHints) {
    const BoardTypes board =
        Board({"25 25 1 2 3", "1 2 3 4 5", "2 3 4 5 1", "3 4 5 . .", "4 5 1 2 3"});
    EXPECT_TRUE(BoardRules::CheckMergeAll(board).empty());
    EXPECT_FALSE(BoardRules::HasMerge(board));
    EXPECT_EQ(BoardRules::CheckMergeHint(board), -1);
}

TEST(BoardRulesTest, HasMergeAgreesWithTheFullSearchOnRandomBoards) {
    engine::Random::Generator random(7);
    int withMerge = 0;
    for (int i = 0; i < 2000; ++i) {
        // The bound runs from 2 to 25 and is itself left out. A bound of 2 fills the board with
        // 1s, which must merge, while high bounds make equal neighbours rarer.
        const BoardTypes board = BoardRules::RandomList(1 + 1 + i % 24, random);
        const bool expected = !BoardRules::CheckMergeAll(board).empty();
        ASSERT_EQ(BoardRules::HasMerge(board), expected) << Show(board);
        ASSERT_EQ(BoardRules::CheckMergeHint(board) >= 0, expected) << Show(board);
        withMerge += expected;
    }
    // Both outcomes must turn up in the 2000 boards; otherwise the comparisons above would have
    // covered only one answer.
    EXPECT_GT(withMerge, 0);
    EXPECT_LT(withMerge, 2000);
}

// The moves are {from, to} cells in the order they are reported, and the counts hold the empty
// cells of each column, which is the number of new tiles it needs.
struct GravityCase {
    const char* name;
    BoardTypes before;
    std::vector<CellMove> moves;
    ColumnCounts empty;
    BoardTypes after;
};

void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << c.name;
}

class GravityTest : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GravityTest, TilesFallAndEachColumnCountsItsHoles) {
    const GravityCase& c = GetParam();
    // Gravity only plans the fall and leaves the board as it was. ApplyGravity must report the
    // same moves and also carry them out, so it works on a copy of the case's board.
    const GravityResult planned = BoardRules::Gravity(c.before);
    EXPECT_EQ(planned.moves, c.moves);
    EXPECT_EQ(planned.emptyPerColumn, c.empty);

    BoardTypes board = c.before;
    const GravityResult applied = BoardRules::ApplyGravity(board);
    EXPECT_EQ(applied.moves, c.moves);
    EXPECT_EQ(Show(board), Show(c.after));
}

// In SeveralColumns, column 0 holds 1, 3 and 4 in rows 0, 2 and 4. The 1 stays, the 3 goes from 10
// to 5 and the 4 from 20 to 10, leaving 2 holes. A column with no tiles lists no moves but still
// counts 5.
INSTANTIATE_TEST_SUITE_P(
    Boards, GravityTest,
    ::testing::Values(
        // Column 0 from the bottom: empty, 3, empty, 5, empty.
        GravityCase{"TwoTilesFallByOneAndTwo",
                    Board({". 1 1 1 1", "5 1 1 1 1", ". 1 1 1 1", "3 1 1 1 1", ". 1 1 1 1"}),
                    {{5, 0}, {15, 5}},
                    {3, 0, 0, 0, 0},
                    Board({". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1", "5 1 1 1 1", "3 1 1 1 1"})},
        GravityCase{"FullBoardStays",
                    Board({"1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5"}),
                    {},
                    {0, 0, 0, 0, 0},
                    Board({"1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5"})},
        // Moves are listed column by column, each bottom-up.
        GravityCase{"SeveralColumns",
                    Board({"4 . 7 . 9", ". 6 . . 8", "3 . . . .", ". 5 . 2 .", "1 . . . ."}),
                    {{10, 5}, {20, 10}, {6, 1}, {16, 6}, {22, 2}, {8, 3}, {19, 4}, {24, 9}},
                    {2, 3, 4, 4, 3},
                    Board({". . . . .", ". . . . .", "4 . . . .", "3 6 . . 9", "1 5 7 2 8"})},
        GravityCase{"EmptyColumn",
                    Board({". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1"}),
                    {},
                    {5, 0, 0, 0, 0},
                    Board({". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1", ". 1 1 1 1"})}),
    [](const auto& info) { return std::string(info.param.name); });

// The row comes from the highest tile below the top row, not from the first hole: column 1 is
// empty in row 0, yet its answer is 2. A column off the board and a full column both give -1.
TEST(BoardRulesTest, NewTilesStackOnTheHighestOccupiedRow) {
    const BoardTypes board =
        Board({". . . . 1", ". . . 1 .", ". . 1 1 .", ". 1 1 1 .", ". . 1 1 ."});
    EXPECT_EQ(BoardRules::StackRow(board, 0), 0);  // empty column
    EXPECT_EQ(BoardRules::StackRow(board, 1), 2);  // above row 1
    EXPECT_EQ(BoardRules::StackRow(board, 2), 3);  // above row 2
    EXPECT_EQ(BoardRules::StackRow(board, 3), 4);  // above row 3
    EXPECT_EQ(BoardRules::StackRow(board, 4), 0);  // only row 4 taken: rows 0..3 are free
    EXPECT_EQ(BoardRules::StackRow(board, -1), -1);
    EXPECT_EQ(BoardRules::StackRow(board, 5), -1);
    const BoardTypes full =
        Board({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"});
    for (int x = 0; x < kBoardColumns; ++x)
        EXPECT_EQ(BoardRules::StackRow(full, x), -1) << "column " << x;
}

TEST(BoardRulesTest, SpawnIdsAreThreeConsecutiveIdsFromTheHighestIdMinusEight) {
    struct Case {
        int highestId;
        int lowest;
    };
    for (const Case c :
         {Case{1, 1}, Case{3, 1}, Case{9, 1}, Case{10, 2}, Case{12, 4}, Case{25, 17}}) {
        // The lowest id is the highest id minus 8, but at least 1: 9 gives 1, 10 gives 2 and 25
        // gives 17, so the last case draws 17, 18 or 19.
        EXPECT_EQ(BoardRules::SpawnMinId(c.highestId), c.lowest);
        engine::Random::Generator random(99);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(BoardRules::SpawnId(c.highestId, random));
        // Comparing the whole set checks both sides at once: no id outside the three appears, and
        // each of the three does.
        EXPECT_EQ(seen, (std::set<int>{c.lowest, c.lowest + 1, c.lowest + 2}))
            << "highest id " << c.highestId;
    }
}

TEST(BoardRulesTest, SpawnDrawsOneRangeValuePerTileWithAFixedSeed) {
    // One Range(lo, lo + 3) per tile: the same stream as the engine's generator gives.
    engine::Random::Generator random(2024);
    engine::Random::Generator reference(2024);
    // Highest id 12 starts at 4, and the upper bound of Range is exclusive, so Range(4, 7) yields
    // 4, 5 or 6. An extra draw inside SpawnId would put the two generators out of step.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(BoardRules::SpawnId(12, random), reference.Range(4, 7));
    engine::Random::Generator seeded(5);
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(BoardRules::SpawnId(1, seeded));
    engine::Random::Generator again(5);
    for (int id : ids)
        EXPECT_EQ(BoardRules::SpawnId(1, again), id);
}

TEST(BoardRulesTest, RefillFillsColumnByColumnBottomUpInDrawOrder) {
    BoardTypes board = Board({"1 . 1 . 1", "1 . 1 . 1", "1 . 1 1 1", "1 2 . 1 1", "1 2 . 1 1"});
    const BoardTypes before = board;
    // Gravity first, as after a merge: column 2 drops its two tiles.
    const GravityResult fall = BoardRules::ApplyGravity(board);
    // Column 2 has tiles in rows 2 to 4, which land in rows 0 to 2 and leave cells 17 and 22 open.
    // Refill relies on this step, since afterwards all holes lie above the tiles.
    EXPECT_EQ(fall.emptyPerColumn, (ColumnCounts{0, 3, 2, 2, 0}));

    engine::Random::Generator random(31);
    const std::vector<SpawnedTile> spawned = BoardRules::Refill(board, 12, random);
    std::vector<int> cells;
    for (const SpawnedTile& tile : spawned)
        cells.push_back(tile.cell);
    // Column 1 takes 11, 16 and 21 before column 2 takes 17 and 22 and column 3 takes 18 and 23.
    EXPECT_THAT(cells, ElementsAre(11, 16, 21, 17, 22, 18, 23));

    // Replaying the seed through SpawnId in the listed order ties each draw to its cell. Filling
    // row by row would give the same ids to other cells.
    engine::Random::Generator reference(31);
    for (const SpawnedTile& tile : spawned) {
        EXPECT_EQ(tile.id, BoardRules::SpawnId(12, reference));
        EXPECT_EQ(board[static_cast<size_t>(tile.cell)], tile.id);
    }
    EXPECT_TRUE(std::none_of(board.begin(), board.end(), [](int id) { return id == 0; }));
    EXPECT_NE(board, before);
}

// Forty boards make 1000 draws, enough to show each of 1, 2 and 3. The bound of 4 never appears.
TEST(BoardRulesTest, FreshBoardsHoldOnlyIdsBelowTheBound) {
    engine::Random::Generator random(1);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        for (int id : BoardRules::RandomList(4, random))
            seen.insert(id);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// All 25 ids differ, so the sorted comparison would reveal any tile lost or doubled by a swap.
TEST(BoardRulesTest, ShuffleKeepsTheTilesAndRepeatsForASeed) {
    const BoardTypes start =
        Board({"1 2 3 4 5", "6 7 8 9 10", "11 12 13 14 15", "16 17 18 19 20", "21 22 23 24 25"});
    BoardTypes first = start;
    engine::Random::Generator random(77);
    BoardRules::Shuffle(first, random);
    EXPECT_NE(first, start);
    BoardTypes sortedFirst = first;
    std::sort(sortedFirst.begin(), sortedFirst.end());
    BoardTypes sortedStart = start;
    std::sort(sortedStart.begin(), sortedStart.end());
    EXPECT_EQ(sortedFirst, sortedStart);

    BoardTypes second = start;
    engine::Random::Generator again(77);
    BoardRules::Shuffle(second, again);
    EXPECT_EQ(second, first);
    // 25 draws of Range(0, 24): the stream has moved on by exactly that much.
    engine::Random::Generator reference(77);
    // With the upper bound exclusive, these draws fall in 0 to 23. Comparing the next raw value
    // afterwards detects a missing or extra draw, which would alter everything later taken from
    // the same generator.
    for (int i = 0; i < kBoardCells; ++i)
        reference.Range(0, kBoardCells - 1);
    EXPECT_EQ(random.NextUInt(), reference.NextUInt());
}

// Both calls return the changed cells in ascending order, and the second works on the result of
// the first. ChangeAllLittle raises ids below 4 to 4: the 1s in cells 1, 17 and 20 and the 3 in
// cell 22. Cell 0 already holds 4 and is not listed, and holes stay empty.
TEST(BoardRulesTest, ReplacingChangesOnlyTheChosenTiles) {
    BoardTypes board = Board({"1 2 3 . .", "2 2 1 . .", ". . . . .", ". . . . .", "4 1 5 . ."});
    EXPECT_THAT(BoardRules::ChangeAll(board, 2, 6), ElementsAre(15, 16, 21));
    EXPECT_TRUE(BoardRules::ChangeAll(board, 0, 6).empty());  // holes are not tiles
    EXPECT_THAT(BoardRules::ChangeAllLittle(board, 4), ElementsAre(1, 17, 20, 22));
    EXPECT_EQ(Show(board),
              Show(Board({"4 6 4 . .", "6 6 4 . .", ". . . . .", ". . . . .", "4 4 5 . ."})));
}

// A saved map is accepted only with exactly 25 ids from 1 to 25. Zero is refused here even though
// it stands for a hole on a board in play.
TEST(BoardRulesTest, ASavedMapMustHoldTwentyFiveNumberIds) {
    std::vector<int> map(25, 3);
    BoardTypes out{};
    EXPECT_TRUE(BoardRules::FromSavedMap(map, out));
    EXPECT_EQ(out[24], 3);

    struct Case {
        std::vector<int> map;
        const char* problem;
    };
    std::vector<int> withZero(25, 1);
    withZero[7] = 0;
    std::vector<int> tooHigh(25, 1);
    tooHigh[24] = 26;
    for (const Case& c :
         {Case{{}, "no map"}, Case{std::vector<int>(24, 1), "map has 24 cells instead of 25"},
          Case{std::vector<int>(26, 1), "map has 26 cells instead of 25"},
          Case{withZero, "cell 7 holds 0"}, Case{tooHigh, "cell 24 holds 26"}}) {
        BoardTypes kept{};
        // The 9s make a write visible: after a refusal the caller's board should still hold its
        // old content.
        kept.fill(9);
        std::string problem;
        EXPECT_FALSE(BoardRules::FromSavedMap(c.map, kept, &problem));
        // Only the start of the message is fixed, so further detail may follow it.
        EXPECT_THAT(problem, ::testing::StartsWith(c.problem));
        EXPECT_EQ(kept[0], 9);
    }
}

}  // namespace
}  // namespace Number
