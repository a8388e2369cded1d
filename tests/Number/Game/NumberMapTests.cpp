/*
 * Drives the board model through its moves with fake tiles in place of real ones, then through
 * saving and loading. A fixture fills the model from a text board and keeps the tiles alive, since
 * the model is handed bare pointers. A move runs in a fixed order: find the group, merge it, let
 * tiles fall, commit the new positions, then add tiles to the columns that came up short. Two
 * records have to agree after a move, the grid of ids and the index each tile carries. Boards are
 * written top row first, so the last string holds cells 0 to 4, and a cell is y * 5 + x.
 */
#include "Number/Game/NumberMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "../../Engine/Storage/TempDir.h"
#include "BoardText.h"
#include "Engine/Core/Debug.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/FileUtil.h"

namespace Number {
namespace {

using testing::Board;
using ::testing::ElementsAre;
using testing::Show;

// Records what the model asks of a tile.
class FakeTile : public BoardTile {
  public:
    void Press() override { calls.push_back("press"); }
    void Leave() override { calls.push_back("leave"); }
    // Storing the id as well as logging the call lets ExpectConsistent compare the tile with the
    // grid after a change.
    int Change(int id) override {
        index.type = id;
        calls.push_back("change " + std::to_string(id));
        return id;
    }
    void SetBg() override { calls.push_back("bg"); }

    std::vector<std::string> calls;
};

class NumberMapTest : public ::testing::Test {
  protected:
    // One tile per occupied cell, its index naming the cell and its id.
    void Build(const BoardTypes& ids) {
        // Value-initialised, so the cells skipped below stay null, which is how an empty cell
        // looks to the model.
        NumberMap::Tiles tiles{};
        for (int cell = 0; cell < kBoardCells; ++cell) {
            if (ids[static_cast<size_t>(cell)] == 0)
                continue;
            FakeTile* tile = NewTile(ids[static_cast<size_t>(cell)]);
            tile->index = UiIndex(cell, ids[static_cast<size_t>(cell)]);
            tiles[static_cast<size_t>(cell)] = tile;
        }
        map.Replace(tiles, ids);
    }
    FakeTile* NewTile(int id) {
        owned.push_back(std::make_unique<FakeTile>());
        owned.back()->index.type = id;
        return owned.back().get();
    }
    // The cast holds because the fixture puts nothing but FakeTile objects on the map. An empty
    // cell gives null, so call it for occupied cells when using the result.
    FakeTile* At(int cell) { return static_cast<FakeTile*>(map.tile(cell)); }
    // Every tile sits on the cell its index names and shows the id of its cell.
    void ExpectConsistent() {
        // An empty cell has to be empty in both records: no tile and id 0. This does not hold
        // between CheckPosUpdate and UpdatePos, when the tiles' indexes are ahead of the grid.
        for (int cell = 0; cell < kBoardCells; ++cell) {
            BoardTile* tile = map.tile(cell);
            if (!tile) {
                EXPECT_EQ(map.types()[static_cast<size_t>(cell)], 0) << "cell " << cell;
                continue;
            }
            EXPECT_EQ(tile->index.ToNumber(), cell);
            EXPECT_EQ(tile->index.type, map.types()[static_cast<size_t>(cell)]) << "cell " << cell;
        }
    }

    NumberMap map;
    // Owns the tiles, including ones the map has dropped, so pointers taken before a merge or a
    // clear stay valid. Growing the vector moves the unique_ptrs but not the tiles they point to.
    std::vector<std::unique_ptr<FakeTile>> owned;
};

TEST_F(NumberMapTest, TappedGroupGivesEachTileTheCellItWasReachedFrom) {
    Build(Board({". . . . .", ". 1 . . .", ". 1 . . .", ". 1 1 1 .", ". 1 . . ."}));
    At(6)->target = UiIndex(1, 2, 3);  // the tapped tile keeps whatever it had
    BoardTile* const tapped[] = {At(6)};
    const auto group = map.CheckMerge(tapped);
    ASSERT_TRUE(group);
    // The search goes deep before it goes wide, and upward first: 6, up to 11, up to 16, then back
    // to 6 for 1 below, then 7 and 8 to the right. The tapped cell leads the list.
    EXPECT_THAT(*group, ElementsAre(6, 11, 16, 1, 7, 8));
    EXPECT_EQ(At(6)->target, UiIndex(1, 2, 3));
    // The target is the neighbour the search came from, not the tapped cell. 16 points at 11 and 8
    // at 7, so following targets leads back to 6 one cell at a time.
    EXPECT_EQ(At(11)->target, UiIndex(6, 0));
    EXPECT_EQ(At(16)->target, UiIndex(11, 0));
    EXPECT_EQ(At(1)->target, UiIndex(6, 0));
    EXPECT_EQ(At(7)->target, UiIndex(6, 0));
    EXPECT_EQ(At(8)->target, UiIndex(7, 0));
    EXPECT_EQ(map.Merge(*group),
              (std::vector<BoardTile*>{At(6), At(11), At(16), At(1), At(7), At(8)}));
}

TEST_F(NumberMapTest, NoGroupForALoneTileOrTwentyFives) {
    // The two 25s are adjacent at cells 20 and 21 and still form no group, because 25 is the
    // highest id. The 1 and 2 at cells 0 and 1 touch but differ.
    Build(Board({"25 25 . . .", ". . . . .", ". . . . .", ". . . . .", "1 2 . . ."}));
    BoardTile* const tiles[] = {At(0), At(20), At(21)};
    EXPECT_FALSE(map.CheckMerge(tiles));
    EXPECT_FALSE(map.CheckMergeAll());
    EXPECT_EQ(map.CheckMergeHint(), nullptr);
}

TEST_F(NumberMapTest, MergeFallAndRefillKeepTilesAndGridInStep) {
    Build(Board({"1 2 3 1 2", "2 3 1 2 3", "3 1 4 3 1", "4 2 2 1 2", "2 2 1 3 4"}));
    BoardTile* const tapped[] = {At(1)};
    const auto group = map.CheckMerge(tapped);
    ASSERT_TRUE(group);
    // From cell 1 the search goes up to 6, from there right to 7, and then returns to 1 to take 0
    // on its left.
    EXPECT_THAT(*group, ElementsAre(1, 6, 7, 0));
    // Taken before the merge, to show that the tile on the tapped cell is the one that survives
    // with its id raised from 2 to 3.
    BoardTile* merged = At(1);

    map.MergeDelete(*group);
    EXPECT_EQ(map.types()[1], 3);
    EXPECT_EQ(merged->index.type, 3);
    EXPECT_EQ(map.tile(0), nullptr);
    EXPECT_EQ(map.tile(6), nullptr);

    std::vector<BoardTile*> moved;
    // The merge emptied cells 0, 6 and 7, one in each of the first three columns. The counts say
    // how many new tiles a column needs, and moved lists the tiles that fall, column by column
    // from the bottom up. The merged tile on cell 1 lies below its column's hole and stays put.
    const ColumnCounts empty = map.CheckPosUpdate(moved);
    EXPECT_EQ(empty, (ColumnCounts{1, 1, 1, 0, 0}));
    // Column 0 falls by one, then column 1 above the hole at row 1, then column 2.
    EXPECT_EQ(moved, (std::vector<BoardTile*>{At(5), At(10), At(15), At(20), At(11), At(16), At(21),
                                              At(12), At(17), At(22)}));
    EXPECT_EQ(At(5)->index, UiIndex(0, 0, 4));  // its index moved, the grid not yet
    EXPECT_EQ(map.types()[5], 4);

    // Brings the grid in line with the indexes changed above. Refilling comes after it, once the
    // holes are at the top of their columns.
    map.UpdatePos();
    ExpectConsistent();
    EXPECT_EQ(Show(map.types()),
              Show(Board({". . . 1 2", "1 2 3 2 3", "2 3 1 3 1", "3 1 4 1 2", "4 3 1 3 4"})));

    // The counts from CheckPosUpdate drive the refill: one tile each for columns 0 to 2, none for
    // columns 3 and 4.
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int k = 0; k < empty[static_cast<size_t>(x)]; ++k)
            EXPECT_TRUE(map.AddItem(x, NewTile(5)));
    }
    ExpectConsistent();
    EXPECT_EQ(Show(map.types()),
              Show(Board({"5 5 5 1 2", "1 2 3 2 3", "2 3 1 3 1", "3 1 4 1 2", "4 3 1 3 4"})));
}

TEST_F(NumberMapTest, AFullColumnTakesNoNewTile) {
    Build(Board({"1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5"}));
    engine::LogCapture log;
    const BoardTypes before = map.types();
    EXPECT_FALSE(map.AddItem(2, NewTile(7)));
    // Column 5 is past the last one, which is 4. This and the null tile below are refused just
    // like the full column, and the grid stays as it was.
    EXPECT_FALSE(map.AddItem(5, NewTile(7)));
    EXPECT_FALSE(map.AddItem(0, nullptr));
    EXPECT_EQ(map.types(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No room for a new tile in column 2"));
}

TEST_F(NumberMapTest, HammeredTileLeavesAHoleThatFillsFromTheTop) {
    Build(Board({"1 2 3 4 5", "2 3 4 5 1", "3 4 5 1 2", "4 5 1 2 3", "5 1 2 3 4"}));
    // Cell 7 holds the 1 in column 2, which reads 2, 1, 5, 4, 3 from the bottom.
    BoardTile* hit = At(7);
    EXPECT_EQ(map.DelIndex(7), hit);
    // The cell is already empty, and 30 lies off the board. Both give null instead of a tile.
    EXPECT_EQ(map.DelIndex(7), nullptr);
    EXPECT_EQ(map.DelIndex(30), nullptr);
    std::vector<BoardTile*> moved;
    EXPECT_EQ(map.CheckPosUpdate(moved), (ColumnCounts{0, 0, 1, 0, 0}));
    // The 5, 4 and 3 above the hole drop one cell each, so cell 7 ends up with the 5 and the free
    // cell is 22 at the top.
    EXPECT_EQ(moved.size(), 3u);
    map.UpdatePos();
    EXPECT_TRUE(map.AddItem(2, NewTile(9)));
    ExpectConsistent();
    EXPECT_EQ(map.types()[22], 9);
    EXPECT_EQ(map.types()[7], 5);
}

TEST_F(NumberMapTest, PressAndLeaveReachOnlyTilesOnTheBoard) {
    Build(Board({". . . . 1", ". . . . .", ". . . . .", ". . . . .", "2 . . . ."}));
    map.Press(UiIndex(0, 0, 0));
    map.Leave(UiIndex(0, 0, 0));
    map.Press(UiIndex(4, 4, 0));
    map.Press(UiIndex(2, 2, 0));   // empty cell
    map.Press(UiIndex(0, 5, 0));   // cell 25
    map.Leave(UiIndex(-1, 0, 0));  // cell -1
    EXPECT_THAT(At(0)->calls, ElementsAre("press", "leave"));
    EXPECT_THAT(At(24)->calls, ElementsAre("press"));
}

TEST_F(NumberMapTest, ReplaceAndRaiseFlipOnlyTheChangedTiles) {
    Build(Board({"1 2 3 . .", "2 2 1 . .", ". . . . .", ". . . . .", "4 1 5 . ."}));
    // Turns the 2s at cells 15, 16 and 21 into 6s. The 1 at cell 20 gets no call at all.
    map.ChangeAll(2, 6);
    EXPECT_THAT(At(15)->calls, ElementsAre("change 6"));
    EXPECT_THAT(At(20)->calls, ::testing::IsEmpty());
    // Raises the ids below 4. The 1 at cell 20 changes, while the 4 at cell 0 and the new 6 at
    // cell 15 are left alone.
    map.ChangeAllLittle(4);
    EXPECT_THAT(At(20)->calls, ElementsAre("change 4"));
    EXPECT_THAT(At(0)->calls, ::testing::IsEmpty());
    EXPECT_THAT(At(15)->calls, ElementsAre("change 6"));
    ExpectConsistent();

    map.SetBgId();
    EXPECT_EQ(At(2)->calls.back(), "bg");
}

TEST_F(NumberMapTest, ClearAllHandsBackEveryTileInCellOrder) {
    Build(Board({". . . . 3", ". . . . .", ". . . . .", ". . . . .", ". 1 . 2 ."}));
    const std::vector<BoardTile*> expected{At(1), At(3), At(24)};
    EXPECT_EQ(map.ClearAll(), expected);
    EXPECT_EQ(map.types(), BoardTypes{});
    for (int cell = 0; cell < kBoardCells; ++cell)
        EXPECT_EQ(map.tile(cell), nullptr);
}

TEST_F(NumberMapTest, ShuffleAndFreshBoardUseTheSharedGenerator) {
    engine::Random::InitState(12);
    const BoardTypes fresh = map.RandomList(4);
    EXPECT_EQ(map.types(), fresh);
    // Seeded like the shared generator and advanced in step with it. The shuffle below matches
    // only if the map made the same draws for the fresh board, so an extra draw in either call
    // breaks the test.
    engine::Random::Generator reference(12);
    EXPECT_EQ(fresh, BoardRules::RandomList(4, reference));

    const BoardTypes shuffled = map.RandomListPos();
    EXPECT_EQ(map.types(), shuffled);
    BoardTypes expected = fresh;
    BoardRules::Shuffle(expected, reference);
    EXPECT_EQ(shuffled, expected);
}

class NumberMapSaveTest : public NumberMapTest {
  protected:
    // The path is set before Init, so whatever Init takes from it points into the temporary
    // directory.
    NumberMapSaveTest() {
        engine::Application::SetPersistentDataPath(dir.path().string());
        map.Init();
    }
    // The data path is global, so it is moved off the directory here. The body of the destructor
    // runs before dir is destroyed.
    ~NumberMapSaveTest() override { engine::Application::SetPersistentDataPath(""); }

    engine::testing::TempDir dir;
};

TEST_F(NumberMapSaveTest, SavedBoardLoadsBack) {
    EXPECT_EQ(map.savePath(), dir.path().string() + "/LoadData.json");
    const BoardTypes board =
        Board({"1 2 3 4 5", "6 7 8 9 10", "11 12 13 14 15", "16 17 18 19 20", "21 22 23 24 25"});
    Build(board);
    LoadData data;
    data.score = 1234;  // never stored
    ASSERT_TRUE(map.Save(data));

    EXPECT_EQ(map.Load().score, 0);
    EXPECT_EQ(map.Load().map, std::vector<int>(board.begin(), board.end()));
    EXPECT_EQ(map.LoadMap(), board);
}

TEST_F(NumberMapSaveTest, ABoardThatCannotBeUsedIsLoggedAndKeptAside) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* logged;
    };
    // Parsed, this would overflow the stack when the tree is copied into the record.
    const std::string nested =
        "{\"map\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const Case& c : {
             Case{"missing", nullptr, "(no map)"},
             Case{"nested 100000 deep", nested.c_str(), "nested deeper than"},
             Case{"no map", "{\"score\": 0}", "(no map)"},
             Case{"short", "{\"score\": 0, \"map\": [1, 2, 3]}", "map has 3 cells instead of 25"},
             Case{"holes", "{\"map\": [0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]}",
                  "cell 0 holds 0"},
             Case{"broken JSON", "{\"map\": [1, 2", "Unreadable save file"},
             Case{"wrong type", "{\"map\": \"1,2,3\"}", "'map': expected a list"},
         }) {
        SCOPED_TRACE(c.name);
        const std::string path = map.savePath();
        // Each case starts from an empty directory. Otherwise the .corrupt-1 copy of an earlier
        // case could be the one read at the end.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        if (c.text) {
            ASSERT_TRUE(engine::FileUtil::WriteAllTextAtomic(path, c.text));
        }

        engine::LogCapture log;
        EXPECT_EQ(map.LoadMap(), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "starting a fresh board"));
        // The unusable file is moved out of the save path with its text intact, so a later save
        // does not overwrite it.
        EXPECT_FALSE(engine::FileUtil::Exists(path));
        if (c.text) {
            EXPECT_EQ(engine::FileUtil::ReadAllText(path + ".corrupt-1"), c.text);
        }
    }
}

}  // namespace
}  // namespace Number
