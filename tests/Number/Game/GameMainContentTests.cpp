#include "Number/Game/GameMainContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>

#include "BoardFixture.h"
#include "Engine/Storage/FileWriteFaults.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Anim/CountAnim.h"
#include "Number/Anim/HammerAnimItem.h"
#include "Number/Manager/ProgressCommit.h"

namespace Number {
namespace {

using testing::Board;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// A pair of 1s at the bottom left; everything else distinct but for a pair of 5s at the
// top right, in columns the pair's merge leaves alone, so a merge stays on the board.
const BoardTypes kPairBoard = Board({
    "6 7 8 5 5",
    "9 10 11 12 13",
    "14 15 16 17 18",
    "19 20 21 22 23",
    "1 1 2 3 4",
});

class BoardTest : public testing::BoardFixture {};

TEST_F(BoardTest, TapMergesAPairOnTheDocumentedTimeline) {
    Build(kPairBoard, 3);
    ASSERT_TRUE(TouchOn());
    NumberItem* tapped = Tile(0);
    NumberItem* slider = Tile(1);
    NumberItem* fallen = Tile(6);  // column 1 falls by one
    const std::vector<int> before = SavedMap();

    TapCell(0, 0);
    StartClock();
    EXPECT_FALSE(TouchOn());
    EXPECT_TRUE(Called("sound merge"));
    // The model is final at once: the new tile is on top of column 1, hidden.
    NumberItem* dropped = Tile(21);
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->gameObject()->activeSelf());
    EXPECT_EQ(Tile(1), fallen);

    RunTo(0.3 - kFrame);  // the single slide is under way
    EXPECT_TRUE(slider->gameObject()->activeSelf());
    EXPECT_NE(slider->rect->anchoredPosition(), game->CellPosition(0, 0));
    RunTo(0.3);  // slid onto the tapped cell and back in the pool
    EXPECT_EQ(slider->rect->anchoredPosition(), game->CellPosition(0, 0));
    EXPECT_FALSE(slider->gameObject()->activeSelf());

    RunTo(0.6 - kFrame);
    EXPECT_EQ(tapped->text->text(), "2");
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(dropped->gameObject()->activeSelf());
    RunTo(0.6);  // redraw, score and experience 2 x 2, the drop-in starts
    EXPECT_EQ(tapped->text->text(), "4");
    EXPECT_EQ(Score(), 4);
    EXPECT_EQ(data->gameConfig.Experience(), 4);
    EXPECT_TRUE(dropped->gameObject()->activeSelf());
    EXPECT_EQ(dropped->rect->anchoredPosition(), game->CellPosition(1, 5));

    RunTo(0.8 - kFrame);
    EXPECT_FALSE(TouchOn());
    EXPECT_EQ(SavedMap(), before);
    EXPECT_THAT(calls, Not(Contains("gameProcess")));
    RunTo(0.8);  // slides done: saved, touch back, progress reported
    EXPECT_TRUE(TouchOn());
    EXPECT_EQ(dropped->rect->anchoredPosition(), game->CellPosition(1, 4));
    EXPECT_EQ(fallen->rect->anchoredPosition(), game->CellPosition(1, 0));
    EXPECT_EQ(SavedMap(), ModelMap());
    EXPECT_EQ(ModelMap()[0], 2);
    EXPECT_THAT(calls, Contains("gameProcess"));
    EXPECT_THAT(calls, Contains("openRed"));
    EXPECT_THAT(events, Contains("score 4"));
}

TEST_F(BoardTest, ChainCollapsesLastFoundTileFirst) {
    // Three 1s up column 0: tapped cell 0, then 5 (reached from 0), then 10 (from 5).
    Build(Board({"6 7 8 5 5", "1 10 11 12 13", "1 15 16 17 18", "1 20 21 22 23", "1 2 3 4 9"}), 3);
    // Tap the third from the top: cells 5 (tapped), 10, 15 up, 0 down.
    NumberItem* tapped = Tile(5);
    NumberItem* c10 = Tile(10);
    NumberItem* c15 = Tile(15);
    NumberItem* c0 = Tile(0);
    game->Click(UiIndex(5, 0));  // group [5, 10, 15, 0]
    loop.Tick(kFrame);
    StartClock();
    // N = 4, t = 0.3: tile 3 (cell 0) moves first, back in the pool at 0.3; tile 2 (15) at
    // 0.6; tile 1 (10) at 0.9; redraw at 1.2.
    RunTo(0.3 - kFrame);
    EXPECT_TRUE(c0->gameObject()->activeSelf());
    RunTo(0.3);
    EXPECT_FALSE(c0->gameObject()->activeSelf());
    EXPECT_TRUE(c15->gameObject()->activeSelf());
    EXPECT_EQ(c15->rect->anchoredPosition(), game->CellPosition(0, 3));  // not yet moved
    RunTo(0.6);
    EXPECT_FALSE(c15->gameObject()->activeSelf());
    EXPECT_TRUE(c10->gameObject()->activeSelf());
    RunTo(0.9);
    EXPECT_FALSE(c10->gameObject()->activeSelf());
    RunTo(1.2 - kFrame);
    EXPECT_EQ(tapped->text->text(), "2");
    RunTo(1.2);
    EXPECT_EQ(tapped->text->text(), "4");
    EXPECT_EQ(Score(), 2 * 4);
    RunTo(1.4);
    EXPECT_TRUE(TouchOn());
    EXPECT_EQ(tapped->rect->anchoredPosition(), game->CellPosition(0, 0));
    EXPECT_EQ(SavedMap(), ModelMap());
}

TEST_F(BoardTest, MergeShowsItsTileCountRisingFromTheTappedTile) {
    // Three 1s up column 0 (tapped at the bottom): "x3" when the tapped tile turns 4.
    Build(Board({"6 7 8 5 5", "9 10 11 12 13", "1 15 16 17 18", "1 20 21 22 23", "1 2 3 4 14"}), 3);
    auto counts = [this] {
        std::vector<CountAnim*> shown;
        for (const auto& child : game->effects->children()) {
            auto* count = child->GetComponent<CountAnim>();
            if (count && child->activeSelf())
                shown.push_back(count);
        }
        return shown;
    };
    TapCell(0, 0);
    StartClock();
    RunTo(0.9 - kFrame);
    EXPECT_TRUE(counts().empty());
    RunTo(0.9);
    const std::vector<CountAnim*> shown = counts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text->text(), "x3");
    // Above the tapped tile's top edge (200 x 200), clear of its number, and outside the
    // board's clip so a counter of the top row shows whole.
    EXPECT_EQ(shown[0]->rect->anchoredPosition(),
              game->CellPosition(0, 0) + engine::Vector2(0, 120));
    EXPECT_EQ(game->effects->transform()->GetChild(game->effects->transform()->childCount() - 1),
              shown[0]->rect);
    RunTo(1.1);
    EXPECT_TRUE(TouchOn());  // the board does not wait for it
    RunTo(1.9);
    EXPECT_TRUE(counts().empty());
    EXPECT_EQ(pool->IdleCount(PoolItemType::CountAnimItem), 1);
}

TEST_F(BoardTest, NewHighestNumberOpensItsWindowInsteadOfTheCashHooks) {
    struct Case {
        int savedHighest;
        bool newNumber;
    };
    for (const Case c : {Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.savedHighest);
        scene.Clear();
        engine::DOTween::Clear();
        calls.clear();
        events.clear();
        Build(kPairBoard, c.savedHighest);
        game->Click(UiIndex(0, 0));
        loop.Tick(kFrame);
        StartClock();
        RunTo(0.8);
        ASSERT_TRUE(TouchOn());
        EXPECT_EQ(Called("window NewNumber"), c.newNumber);
        EXPECT_EQ(Called("gameProcess"), !c.newNumber);
        EXPECT_EQ(Called("openRed"), !c.newNumber);
        EXPECT_TRUE(Called("comment"));
        EXPECT_EQ(data->gameConfig.HighestId(), c.newNumber ? 2 : c.savedHighest);
    }
}

TEST_F(BoardTest, NewTilesFollowTheSavedHighestNumber) {
    struct Case {
        int savedHighest, lo;
    };
    for (const Case c : {Case{12, 4}, Case{9, 1}}) {
        SCOPED_TRACE(c.savedHighest);
        scene.Clear();
        engine::DOTween::Clear();
        // A 2 x 5 block of 1s: ten new tiles, two per column.
        Build(Board({"5 5 6 7 8", "9 10 11 12 13", "14 15 16 17 18", "1 1 1 1 1", "1 1 1 1 1"}),
              c.savedHighest);
        game->Click(UiIndex(0, 0));
        // The tapped tile stays, so column 0 takes one new tile and the others two.
        for (int cell : {16, 17, 18, 19, 20, 21, 22, 23, 24}) {
            EXPECT_GE(ModelMap()[cell], c.lo) << cell;
            EXPECT_LE(ModelMap()[cell], c.lo + 2) << cell;
        }
        engine::DOTween::Clear();
    }
}

TEST_F(BoardTest, OnlyAGroupOfSevenOrMoreVibrates) {
    for (const int size : {6, 7}) {
        SCOPED_TRACE(size);
        scene.Clear();
        engine::DOTween::Clear();
        calls.clear();
        engine::PlayerPrefs::DeleteAll();
        // `size` 1s along the bottom row and up column 4; nothing else is a 1. The 5s at the
        // top left fall together and stay a pair.
        BoardTypes ids =
            Board({"5 5 6 7 8", "9 10 11 12 13", "14 15 16 17 18", "19 20 21 22 23", "1 1 2 3 4"});
        const int cells[] = {0, 1, 2, 3, 4, 9, 14};
        for (int i = 0; i < 7; ++i)
            ids[static_cast<size_t>(cells[i])] = i < size ? 1 : 25;
        Build(ids, 3);
        game->Click(UiIndex(0, 0));
        loop.Tick(kFrame);
        StartClock();
        RunTo(0.3 * size + 0.2);
        ASSERT_TRUE(TouchOn());
        EXPECT_EQ(Called("vibrate 45"), size >= 7);
        EXPECT_EQ(Score(), 2 * size);
    }
}

TEST_F(BoardTest, MergeLeavingNoMoveOpensReviveAndKeepsThePreviousSave) {
    // A checkerboard of 9 and 10 with a pair of 7s at the top left: after the merge the 8
    // and the new tile (4, 5 or 6) touch nothing equal.
    Build(Board({"7 7 9 10 9", "10 9 10 9 10", "9 10 9 10 9", "10 9 10 9 10", "9 10 9 10 9"}), 12);
    const std::vector<int> before = SavedMap();
    game->Click(UiIndex(20, 0));
    loop.Tick(kFrame);
    StartClock();
    RunTo(0.8);
    EXPECT_TRUE(Called("window Revive"));
    EXPECT_FALSE(TouchOn());
    EXPECT_EQ(SavedMap(), before);
    EXPECT_FALSE(Called("gameProcess"));
    EXPECT_EQ(Score(), 8 * 2);  // progress itself is kept
}

TEST_F(BoardTest, TouchIsOffWhileASequencePlays) {
    Build(kPairBoard, 3);
    TapCell(0, 0);
    StartClock();
    TapCell(3, 4);  // the pair of 5s, mid-merge
    RunTo(1.0);
    EXPECT_EQ(ModelMap()[23], 5);
    EXPECT_EQ(ModelMap()[24], 5);
    TapCell(3, 4);
    StartClock();
    RunTo(1.0);
    EXPECT_EQ(ModelMap()[23], 6);
}

TEST_F(BoardTest, LevelsRiseOneAtATime) {
    engine::PlayerPrefs::SetInt(SavedKeys::ExperiencePointKey, 998);
    Build(kPairBoard, 3);
    game->Click(UiIndex(0, 0));  // 4 experience: level 1 with 2 over
    loop.Tick(kFrame);
    StartClock();
    RunTo(0.8);
    EXPECT_EQ(data->gameConfig.Level(), 1);
    EXPECT_EQ(data->gameConfig.Experience(), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "window LevelUp"), 1);

    calls.clear();
    // Worth several levels, but one call finishes one level.
    EXPECT_FLOAT_EQ(game->AddExp(5000), (5000 + 2 - 1200) / 1400.0f);
    EXPECT_EQ(data->gameConfig.Level(), 2);
    EXPECT_THAT(events, Contains("level 2"));
    windowOpen = true;  // a window is already up: no second one
    game->AddExp(0);
    EXPECT_EQ(data->gameConfig.Level(), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "window LevelUp"), 1);
}

TEST_F(BoardTest, HammerRemovesTheTappedTileOnItsTimeline) {
    engine::PlayerPrefs::SetInt(SavedKeys::GoldCountKey, 1200);
    Build(kPairBoard, 3);
    game->SetPropStatus(PropType::PopOne, false);
    NumberItem* target = Tile(12);  // 16, centre of the board
    NumberItem* above = Tile(17);
    HammerAnimItem* hammer = game->hammer;
    TapCell(2, 2);
    StartClock();
    EXPECT_FALSE(TouchOn());
    EXPECT_TRUE(Called("gold -500"));
    EXPECT_EQ(data->gameConfig.Gold(), 700);
    EXPECT_EQ(hammer->rect->anchoredPosition(), game->CellPosition(2, 2) + HammerAnimItem::kOffset);

    RunTo(0.4);
    EXPECT_FLOAT_EQ(hammer->hammer->color().a, 1);
    RunTo(1.0);
    EXPECT_FLOAT_EQ(hammer->hammer->rectTransform()->localEulerAngles().z, -25);
    RunTo(1.2 - kFrame);
    EXPECT_FALSE(hammer->smoke->activeSelf());
    EXPECT_FALSE(Called("sound popOne"));
    RunTo(1.2);
    EXPECT_TRUE(hammer->smoke->activeSelf());
    EXPECT_TRUE(Called("sound popOne"));
    EXPECT_FLOAT_EQ(hammer->hammer->rectTransform()->localEulerAngles().z, 60);
    RunTo(1.25);
    EXPECT_LT(target->rect->localScale().x, 1);  // popping
    RunTo(1.4 - kFrame);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    RunTo(1.4);  // strike: the tile is gone, the column falls, a new tile drops in
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(Tile(12), above);
    EXPECT_TRUE(Tile(22)->gameObject()->activeSelf());
    RunTo(2.0 - kFrame);
    EXPECT_TRUE(hammer->smoke->activeSelf());
    EXPECT_FALSE(TouchOn());
    RunTo(2.0);
    EXPECT_FALSE(hammer->smoke->activeSelf());
    EXPECT_FLOAT_EQ(hammer->hammer->color().a, 0);
    EXPECT_TRUE(TouchOn());
    EXPECT_EQ(game->propType, PropType::None);
    EXPECT_EQ(SavedMap(), ModelMap());
    EXPECT_EQ(above->rect->anchoredPosition(), game->CellPosition(2, 2));
}

TEST_F(BoardTest, ReplaceChangesEveryTileOfTheChosenNumber) {
    Build(Board({"5 5 6 7 8", "9 1 11 1 13", "14 15 16 17 18", "19 20 1 22 23", "1 2 2 3 4"}), 3);
    game->SetPropStatus(PropType::Change, true);  // paid with a video
    TapCell(1, 3);                                // a 1
    EXPECT_FLOAT_EQ(Tile(16)->bg->color().a, 0.8f);
    EXPECT_THAT(events, Contains("replace 1 5"));
    EXPECT_TRUE(TouchOn());  // still choosing

    game->Change(4);
    ResetClock();
    EXPECT_FALSE(TouchOn());
    EXPECT_TRUE(Called("gold 0"));  // free
    EXPECT_EQ(data->gameConfig.Gold(), 0);
    EXPECT_TRUE(Called("sound change"));
    EXPECT_FLOAT_EQ(Tile(16)->bg->color().a, 1);
    game->Change(5);  // a second choice while the first plays does nothing
    RunTo(0.7 - kFrame);
    for (int cell : {0, 7, 16, 18})
        EXPECT_EQ(Label(cell), "16") << cell;  // flipped and redrawn
    EXPECT_FALSE(TouchOn());
    RunTo(0.7);
    EXPECT_TRUE(TouchOn());
    EXPECT_EQ(game->propType, PropType::None);
    EXPECT_THAT(events, Contains("replace -1 -1"));
    EXPECT_EQ(SavedMap(), ModelMap());
    const std::vector<int> after = ModelMap();
    EXPECT_EQ(std::count(after.begin(), after.end(), 4), 5);  // four 1s + the 4
}

TEST_F(BoardTest, ReplaceWithoutAChoiceLeavesTouchAlone) {
    Build(kPairBoard, 3);
    game->Change(3);
    EXPECT_TRUE(TouchOn());
    EXPECT_FALSE(game->busy());
}

TEST_F(BoardTest, ShuffleSlidesEveryTileInAndSaves) {
    engine::PlayerPrefs::SetInt(SavedKeys::GoldCountKey, 600);
    Build(kPairBoard, 3);
    game->SetPropStatus(PropType::Random, false);
    EXPECT_EQ(game->propType, PropType::None);
    EXPECT_FALSE(TouchOn());
    EXPECT_TRUE(Called("gold -500"));
    EXPECT_TRUE(Called("sound random"));
    EXPECT_TRUE(Called("vibrate 30"));
    std::vector<int> sorted = ModelMap(), expected(kPairBoard.begin(), kPairBoard.end());
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(BoardRules::HasMerge(game->numberMap().types()));
    loop.Tick(kFrame);  // the shuffle's first frame
    StartClock();
    RunTo(0.4 - kFrame);
    EXPECT_FALSE(TouchOn());
    EXPECT_NE(Tile(0)->rect->anchoredPosition(), game->CellPosition(0, 0));
    RunTo(0.4);
    EXPECT_TRUE(TouchOn());
    for (int cell = 0; cell < kBoardCells; ++cell) {
        EXPECT_EQ(Tile(cell)->rect->anchoredPosition(), game->CellPosition(cell % 5, cell / 5));
        EXPECT_EQ(Tile(cell)->id(), ModelMap()[cell]);
    }
    EXPECT_EQ(SavedMap(), ModelMap());
}

// What a process killed after any frame of an action would leave: the settings and the
// board as before the action, or both as after it. Never the prop's price without the
// new board, or the merge's score beside the pair that earns it again.
enum class Action { Merge, Hammer, Replace, Shuffle };

struct ActionCase {
    const char* name;
    Action action;
    int gold;
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

class ActionSaveTest : public BoardTest, public ::testing::WithParamInterface<ActionCase> {
  protected:
    struct Stored {
        std::vector<engine::PrefEntry> prefs;
        std::vector<int> map;
        bool operator==(const Stored&) const = default;
    };
    Stored Snapshot() const {
        EXPECT_FALSE(std::filesystem::exists(dir / "progress-commit.json"));
        return {engine::PlayerPrefs::Entries(), SavedMap()};
    }
    void Start(Action action) {
        switch (action) {
            case Action::Merge:
                TapCell(0, 0);
                break;
            case Action::Hammer:
                game->SetPropStatus(PropType::PopOne, false);
                TapCell(2, 2);
                break;
            case Action::Replace:
                game->SetPropStatus(PropType::Change, false);
                TapCell(0, 0);
                game->Change(4);
                break;
            case Action::Shuffle:
                game->SetPropStatus(PropType::Random, false);
                break;
        }
    }
};

TEST_P(ActionSaveTest, EveryFrameStoresTheCostAndTheResultTogetherOrNeither) {
    engine::PlayerPrefs::SetInt(SavedKeys::GoldCountKey, GetParam().gold);
    Build(kPairBoard, 3);
    const Stored before = Snapshot();
    Start(GetParam().action);
    std::vector<Stored> frames;
    for (int frame = 0; frame < 180 && (game->busy() || frames.empty()); ++frame) {
        loop.Tick(kFrame);
        frames.push_back(Snapshot());
    }
    ASSERT_FALSE(game->busy());
    const Stored after = Snapshot();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.map, ModelMap());
    for (size_t frame = 0; frame < frames.size(); ++frame)
        EXPECT_TRUE(frames[frame] == before || frames[frame] == after) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionSaveTest,
                         ::testing::Values(ActionCase{"merge", Action::Merge, 0},
                                           ActionCase{"hammer", Action::Hammer, 1200},
                                           ActionCase{"replace", Action::Replace, 1200},
                                           ActionCase{"shuffle", Action::Shuffle, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hammer's record was left by a killed game, and the disk refuses the board file at the
// next start: the board shown is the hammer's result, whose price is already paid.
TEST_F(BoardTest, ABoardTheDiskRefusedAtStartComesFromTheProgressCommit) {
    SaveBoard(kPairBoard, 3);
    BoardTypes hammered = kPairBoard;
    hammered[12] = 2;
    ProgressCommit::Record record;
    record.prefs[SavedKeys::GoldCountKey] = 400;
    record.map.emplace(hammered.begin(), hammered.end());
    ASSERT_TRUE(GameDataManager::WriteStr(GameDataManager::CommitPath(),
                                          ProgressCommit::Serialize(record)));
    engine::FileWriteFaults::Set([this](const std::filesystem::path& path) {
        return path.string() == SavePath() ? EIO : 0;
    });
    Build();
    engine::FileWriteFaults::Set(nullptr);
    EXPECT_EQ(ModelMap(), std::vector<int>(hammered.begin(), hammered.end()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 400);
    EXPECT_TRUE(std::filesystem::exists(GameDataManager::CommitPath()));  // still to write
}

TEST_F(BoardTest, ReviveShuffleEndsOnABoardThatCanNeverMerge) {
    // Twenty-five different numbers: no arrangement has a merge.
    BoardTypes distinct{};
    for (int cell = 0; cell < kBoardCells; ++cell)
        distinct[static_cast<size_t>(cell)] = cell + 1;
    Build(distinct, 25);
    game->RandomPos();
    ResetClock();
    EXPECT_FALSE(game->busy() && TouchOn());
    RunTo(0.5);
    EXPECT_FALSE(game->busy());
    EXPECT_TRUE(Called("gameOver"));
    EXPECT_EQ(SavedMap(), ModelMap());
}

TEST_F(BoardTest, ReviveShuffleFindsTheOnlyPossibleMerge) {
    // One pair of 24s far apart among distinct numbers.
    BoardTypes ids{};
    for (int cell = 0; cell < kBoardCells; ++cell)
        ids[static_cast<size_t>(cell)] = cell + 1;
    ids[24] = 24;
    ids[0] = 24;
    ids[23] = 1;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        scene.Clear();
        engine::DOTween::Clear();
        calls.clear();
        Build(ids, 25);
        engine::Random::InitState(seed);
        game->RandomPos();
        ResetClock();
        EXPECT_TRUE(BoardRules::HasMerge(game->numberMap().types()));
        RunTo(0.5);
        EXPECT_TRUE(TouchOn());
        EXPECT_FALSE(Called("gameOver"));
    }
}

TEST_F(BoardTest, FreshBoardAfterAnOldHighScoreAnnouncesNoStaleNumber) {
    // The last board reached 12 and ended; the next launch starts a fresh one.
    engine::PlayerPrefs::SetInt(SavedKeys::HighestIdKey, 12);
    engine::PlayerPrefs::SetInt(SavedKeys::NewPlayerKey, 1);
    Build();
    EXPECT_EQ(data->gameConfig.HighestId(), 3);
    EXPECT_EQ(SavedMap(), ModelMap());
    for (int v : ModelMap()) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
    }
    std::optional<std::vector<int>> group = game->numberMap().CheckMergeAll();
    ASSERT_TRUE(group);
    const int newId = ModelMap()[static_cast<size_t>(group->front())] + 1;
    game->Click(UiIndex(group->front(), 0));
    RunTo(10);
    EXPECT_LE(data->gameConfig.HighestId(), std::max(3, newId));
    EXPECT_THAT(events, Not(Contains("number 12")));
}

TEST_F(BoardTest, RestartClearsProgressAndBuildsAFreshBoard) {
    engine::PlayerPrefs::SetInt(SavedKeys::ScoreCountKey, 300);
    engine::PlayerPrefs::SetInt(SavedKeys::LevelPointKey, 4);
    engine::PlayerPrefs::SetInt(SavedKeys::GoldCountKey, 900);
    Build(kPairBoard, 9);
    game->SetPropStatus(PropType::PopOne, false);
    data->gameConfig.set_IsNewGamePlay(true);
    game->ClearMap();
    EXPECT_EQ(game->propType, PropType::None);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(data->gameConfig.Level(), 0);
    EXPECT_EQ(data->gameConfig.Gold(), 900);
    EXPECT_TRUE(Called("panel"));
    EXPECT_EQ(SavedMap(), std::vector<int>(25, 0));
    game->SetMap();
    game->ShowMap();
    EXPECT_EQ(data->gameConfig.HighestId(), 3);
    EXPECT_EQ(SavedMap(), ModelMap());
    EXPECT_EQ(pool->MadeCount(PoolItemType::NumberItem), 25);  // the old tiles came back
}

TEST_F(BoardTest, NewPlayerIsGuidedToAMergeableTile) {
    SaveBoard(kPairBoard, 3);
    engine::PlayerPrefs::DeleteKey(SavedKeys::NewPlayerKey);
    Build();
    game->ShowMap();
    EXPECT_TRUE(Called("window NoviceGuide"));
    EXPECT_TRUE(Called("guide 24"));  // the 5s at the top, searched from cell 24 down
}

TEST_F(BoardTest, CorruptSaveStartsAFreshBoard) {
    engine::PlayerPrefs::SetInt(SavedKeys::NewGamePlayKey, 1);
    GameDataManager::WriteStr(SavePath(), "{\"score\": 0, \"map\": [1, 2]}");
    Build();
    EXPECT_EQ(ModelMap().size(), 25u);
    EXPECT_EQ(SavedMap(), ModelMap());
    EXPECT_EQ(data->gameConfig.HighestId(), 3);
}

TEST_F(BoardTest, AutomationSeesCellsAndBoard) {
    Build(kPairBoard, 3);
    EXPECT_EQ(BoardIds(), ModelMap());
    // 1080 x 1920, board 1000 x 1000 centred 96 below the middle: cell (0, 0) is the
    // bottom-left tile, y down.
    const std::optional<engine::Vector2> c00 = BoardCellCenter(0, 0);
    ASSERT_TRUE(c00);
    EXPECT_FLOAT_EQ(c00->x, 40 + 100);
    EXPECT_FLOAT_EQ(c00->y, 1920 - (960 - 96 - 500 + 100));
    EXPECT_FLOAT_EQ(BoardCellCenter(4, 4)->x, 40 + 900);
    EXPECT_FALSE(BoardCellCenter(5, 0));

    BoardAutoplay* player = Autoplay(3);
    RunTo(10);
    EXPECT_TRUE(player->done());
    // Three merges, unless the board ran out of them first.
    EXPECT_TRUE(player->played() == 3 || !BoardRules::HasMerge(game->numberMap().types()));
    EXPECT_GE(player->played(), 1);
    // Saved after each merge, but for one that left no move (the revive window's turn).
    EXPECT_TRUE(SavedMap() == ModelMap() || Called("window Revive"));
}

}  // namespace
}  // namespace Number
