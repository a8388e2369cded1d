#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "../Engine/Storage/SmallTmpfs.h"
#include "App/GameApp.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "ForkedGame.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::FileUtil;
using engine::testing::SmallTmpfs;
using engine::testing::TempDir;

constexpr const char* kGuideTile =
    "Canvas/NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn";
constexpr const char* kToast = "HostToasts/Toast/Text";

// Every file under `folder` by path relative to it, with its size and a hash of its bytes
// (short enough to read in a failure).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = FileUtil::ReadAllText(entry).value_or("(unreadable)");
        files[fs::relative(entry.path(), folder).string()] =
            std::to_string(bytes.size()) + " bytes, hash " +
            std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

bool Logged(const nlohmann::json& dump, const std::string& part) {
    for (const auto& line : dump["log"]) {
        if (line["text"].get<std::string>().find(part) != std::string::npos)
            return true;
    }
    return false;
}

class StartupStorageTest : public ::testing::Test {
  protected:
    // Runs the puzzle headless on `dataDir` without a backend, and gives its exit status; "DUMP/"
    // in `script` is the folder for its dumps, read back with Dumped().
    int Play(const fs::path& dataDir, std::string script) {
        fs::remove_all(dumps_);
        fs::create_directories(dumps_);
        for (size_t at; (at = script.find("DUMP/")) != std::string::npos;)
            script.replace(at, 5, dumps_.string() + "/");
        std::ofstream(work_ / "script.txt") << script;
        Options options;
        options.headless = true;
        options.backend = "off";
        options.dataDir = dataDir.string();
        options.script = (work_ / "script.txt").string();
        options.seed = 5;
        options.logLevel = engine::LogLevel::Error;
        // Each game in its own process: process-wide state of one run must not decide
        // what the next one finds.
        return testing::ForkedGame([&] { return GameApp(options).Run(); }).Wait();
    }
    nlohmann::json Dumped(const std::string& name) {
        std::ifstream in(dumps_ / name);
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }

    // Plays the guide's merge, so there is a board and a score worth keeping.
    nlohmann::json PlayOneMerge(const fs::path& dataDir) {
        EXPECT_EQ(Play(dataDir, std::string("wait 2\ntap ") + kGuideTile +
                                    "\nwait 2.5\ndump DUMP/played.json\n"),
                  0);
        nlohmann::json played = Dumped("played.json");
        EXPECT_GT(played["prefs"].value("score__count_key", 0), 0);
        return played;
    }

    // Starts the game where nothing can be kept: it warns at once, still reaches the
    // board, and its exit status says so.
    void ExpectPlayedUnsaved(const fs::path& dataDir, const std::string& reason) {
        EXPECT_EQ(Play(dataDir, "wait 0.5\ndump DUMP/start.json\nwait 2\ndump DUMP/board.json\n"),
                  GameApp::kExitNotSaved);
        const auto start = Dumped("start.json");
        EXPECT_EQ(start["texts"].value(kToast, ""), "Progress will not be saved: " + reason)
            << start["texts"];
        EXPECT_TRUE(Logged(start, "Progress will not be saved this run"));
        EXPECT_EQ(Dumped("board.json")["panels"],
                  nlohmann::json::array({"BackgroundPanel", "GamePanel"}));
    }

    TempDir work_;
    fs::path dumps_ = work_ / "dumps";
};

// A full disk at start: nothing is overwritten or set aside, the player is told, and once
// space is back the game goes on from where it was.
TEST_F(StartupStorageTest, FullDiskKeepsEveryFileAndSaysSo) {
    SmallTmpfs disk(8 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const fs::path data = disk / "data";
    const nlohmann::json played = PlayOneMerge(data);
    const auto before = Snapshot(data);
    ASSERT_TRUE(before.count("prefs.sqlite"));
    ASSERT_TRUE(disk.Fill());

    ExpectPlayedUnsaved(data, "the data folder cannot be written");
    EXPECT_EQ(Snapshot(data), before);

    disk.Free();
    // An interrupted write of an earlier run: gone after the next start.
    testing::ForkedGame ended([] { return 0; });
    const pid_t gone = ended.pid();
    ASSERT_EQ(ended.Wait(), 0);
    const fs::path stale = data / ("LoadData.json.tmp-" + std::to_string(gone) + "-0");
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(stale, "{\"map\":["));

    EXPECT_EQ(Play(data, "wait 2\ndump DUMP/again.json\n"), 0);
    const auto again = Dumped("again.json");
    EXPECT_EQ(again["board"], played["board"]);
    EXPECT_EQ(again["prefs"]["score__count_key"], played["prefs"]["score__count_key"]);
    EXPECT_TRUE(again["windows"].empty()) << again["windows"];  // the guide stays done
    EXPECT_FALSE(fs::exists(stale));
}

// A data folder that cannot be written: the game plays, warns on screen, leaves what is
// there alone, and ends with a status that says nothing was kept.
TEST_F(StartupStorageTest, UnwritableDataFolderIsNeverSilent) {
    const fs::path file = work_ / "data";
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(file, "not a folder"));
    {
        SCOPED_TRACE("a file where the folder should be");
        ExpectPlayedUnsaved(file, "the data folder cannot be written");
        EXPECT_EQ(FileUtil::ReadAllText(file), "not a folder");
    }

    SmallTmpfs disk(8 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    SCOPED_TRACE("a read-only mount with saved progress");
    const fs::path data = disk / "data";
    PlayOneMerge(data);
    const auto before = Snapshot(data);
    ASSERT_TRUE(disk.MakeReadOnly());
    ExpectPlayedUnsaved(data, "the data folder cannot be written");
    EXPECT_EQ(Snapshot(data), before);
}

// A stored text with raw bytes (a hand-edited or foreign database) must not stop a dump.
TEST_F(StartupStorageTest, RawBytesInStoredTextsAreDumpedReplaced) {
    const fs::path data = work_ / "data";
    ASSERT_TRUE(engine::PlayerPrefs::Open(data / "prefs.sqlite"));
    engine::PlayerPrefs::SetString("note", "a\xff\xc3(b");
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Play(data, "frames 2\ndump DUMP/raw.json\n"), 0);
    EXPECT_EQ(Dumped("raw.json")["prefs"].value("note", ""), "a\uFFFD\uFFFD(b");
}

}  // namespace
}  // namespace app
