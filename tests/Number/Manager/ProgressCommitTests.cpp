#include "Number/Manager/ProgressCommit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "../../Engine/Storage/FailingSqliteVfs.h"
#include "../../Engine/Storage/TempDir.h"
#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/FileWriteFaults.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Data/LoadData.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {
namespace {

using engine::FileUtil;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

std::vector<int> Board(int first) {
    std::vector<int> map(25, 2);
    map[0] = first;
    return map;
}

// A data folder with a real settings database, as the game has one; reopening the store
// stands for the next start of the game.
class ProgressCommitTest : public ::testing::Test {
  protected:
    ProgressCommitTest() {
        Reopen();
        PlayerPrefs::SetInt(SavedKeys::GoldCountKey, 900);
        PlayerPrefs::SetInt(SavedKeys::ScoreCountKey, 10);
        LoadData board;
        board.map = Board(1);
        EXPECT_TRUE(GameDataManager::SaveJson(board, boardPath));
    }
    ~ProgressCommitTest() override {
        engine::FileWriteFaults::Set(nullptr);
        PlayerPrefs::Close();
    }

    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.sqlite"));
    }
    std::vector<int> SavedBoard() const {
        return GameDataManager::LoadJson<LoadData>(boardPath).map;
    }
    void ExpectUntouched() const {
        EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 900);
        EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::ScoreCountKey), 10);
        EXPECT_EQ(SavedBoard(), Board(1));
    }

    engine::testing::TempDir dir;
    const std::string commitPath = (dir / "progress-commit.json").string();
    const std::string boardPath = (dir / "LoadData.json").string();
    // A prop's price with its result: two settings and a board.
    const ProgressCommit::Record paidHammer{
        {{SavedKeys::GoldCountKey, 400}, {SavedKeys::ScoreCountKey, 10}}, Board(3)};
};

// The next start carries out a record a killed game left: the price and the result land
// together, and the file is gone.
TEST_F(ProgressCommitTest, StartFinishesARecordLeftBehind) {
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(commitPath, ProgressCommit::Serialize(paidHammer)));
    Reopen();
    ProgressCommit::Recover(commitPath, boardPath);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 400);
    EXPECT_EQ(SavedBoard(), Board(3));
    EXPECT_FALSE(FileUtil::Exists(commitPath));

    ProgressCommit::Recover(commitPath, boardPath);  // nothing left: nothing happens
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 400);
}

// A commit file torn, damaged or written by someone else changes nothing, is kept aside
// for a look, and the start goes on from the settings and board as they were.
TEST_F(ProgressCommitTest, AnUnusableRecordIsKeptAsideAndChangesNothing) {
    const std::string whole = ProgressCommit::Serialize(paidHammer);
    auto withBoard = [](std::string cells) {
        return R"({"prefs": {"gold__count_key": 1}, "map": [)" + cells + "]}";
    };
    std::string ones24 = "1";
    for (int i = 1; i < 24; ++i)
        ones24 += ",1";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"torn", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"binary", std::string("\0\xff\x13prefs", 8)},
        {"not an object", "[1, 2]"},
        {"a key of the cash layer", R"({"prefs": {"cash__balance": 100}})"},
        {"a value past int", R"({"prefs": {"gold__count_key": 4294967296}})"},
        {"a fraction", R"({"prefs": {"gold__count_key": 1.5}})"},
        {"a short board", withBoard(ones24)},
        {"an id past the last number", withBoard(ones24 + ",26")},
        {"a board of texts", withBoard(ones24 + ",\"1\"")},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FileUtil::WriteAllTextAtomic(commitPath, c.text));
        LogCapture log;
        ProgressCommit::Recover(commitPath, boardPath);
        ExpectUntouched();
        EXPECT_FALSE(FileUtil::Exists(commitPath));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unreadable progress commit"));
        EXPECT_EQ(FileUtil::ReadAllText(commitPath + ".corrupt-1"), c.text);
        FileUtil::Delete(commitPath + ".corrupt-1");
    }
}

// The board write fails after the settings were written: the record stays for the next
// start, and a later write (a reward's gold) goes on top of it instead of being undone by
// it.
TEST_F(ProgressCommitTest, ARecordLeftByAFailedBoardWriteNeverTurnsStale) {
    engine::FileWriteFaults::Set(
        [&](const std::filesystem::path& path) { return path.string() == boardPath ? ENOSPC : 0; });
    {
        LogCapture quiet;
        EXPECT_FALSE(ProgressCommit::Save(paidHammer, commitPath, boardPath));
    }
    engine::FileWriteFaults::Set(nullptr);
    ASSERT_TRUE(FileUtil::Exists(commitPath));
    EXPECT_EQ(SavedBoard(), Board(1));

    ProgressCommit::Save({{{SavedKeys::GoldCountKey, 600}}, std::nullopt}, commitPath, boardPath);
    Reopen();
    ProgressCommit::Recover(commitPath, boardPath);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 600);
    EXPECT_EQ(SavedBoard(), Board(3));
    EXPECT_FALSE(FileUtil::Exists(commitPath));
}

// The settings write fails and the board's succeeds: the store keeps the new values in
// memory only, so the record must stay until a start has written them.
TEST_F(ProgressCommitTest, ARecordStaysWhileItsSettingsAreNotOnDisk) {
    PlayerPrefs::Close();
    {
        engine::testing::FailingSqliteVfs vfs;
        Reopen();
        vfs.SetInjector([] { return true; });
        {
            LogCapture quiet;
            EXPECT_FALSE(ProgressCommit::Save(paidHammer, commitPath, boardPath));
        }
        EXPECT_GT(vfs.failures(), 0);
        vfs.SetInjector(nullptr);
        PlayerPrefs::Close();
    }
    ASSERT_TRUE(FileUtil::Exists(commitPath));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 900);  // what reached the disk
    ProgressCommit::Recover(commitPath, boardPath);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::GoldCountKey), 400);
    EXPECT_EQ(SavedBoard(), Board(3));
    EXPECT_FALSE(FileUtil::Exists(commitPath));
}

}  // namespace
}  // namespace Number
