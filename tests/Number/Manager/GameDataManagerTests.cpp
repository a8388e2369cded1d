/*
 * Saves and loads JSON records in a temporary folder, then starts the manager once inside a scene.
 * The file tests pin down the exact text written, and what loading does with files that are
 * missing, empty or unreadable: defaults come back in each case, but only unreadable files are
 * logged and moved aside. The scene test stores progress and sets the screen size first, since
 * Init reads both.
 */
#include "Number/Manager/GameDataManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"
#include "../../Engine/Storage/TempDir.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Data/LoadData.h"
#include "Number/GameConfigs/SavedKeys.h"

namespace Number {
namespace {

using engine::FileUtil;
using engine::LogCapture;
using engine::LogLevel;

// A record with a single list, enough to show how an empty list is printed.
struct Unlocked {
    std::vector<int> list;
};
// Makes the record usable with SaveJson and LoadJson; the member name becomes the JSON key.
JSON_RECORD(Unlocked, list)

class GameDataManagerTest : public ::testing::Test {
  protected:
    // The folder and the name are joined as plain strings, so names have to begin with a slash.
    std::string Path(const char* name) const { return dir.path().string() + name; }
    engine::testing::TempDir dir;
};

TEST_F(GameDataManagerTest, BoardSaveIsPrettyPrintedWithFourSpaces) {
    LoadData data;
    data.score = 0;
    data.map = {1, 3, 2, 1, 2, 3, 1, 1, 2, 3, 12, 25, 2, 1, 3, 2, 2, 1, 3, 1, 2, 3, 1, 2, 3};
    ASSERT_TRUE(GameDataManager::SaveJson(data, Path("/LoadData.json")));
    // The comparison is by exact text, so field order, the four space indent and the lack of a
    // final line break are all part of the format.
    EXPECT_EQ(FileUtil::ReadAllText(Path("/LoadData.json")), R"({
    "score": 0,
    "map": [
        1,
        3,
        2,
        1,
        2,
        3,
        1,
        1,
        2,
        3,
        12,
        25,
        2,
        1,
        3,
        2,
        2,
        1,
        3,
        1,
        2,
        3,
        1,
        2,
        3
    ]
})");

    const LoadData loaded = GameDataManager::LoadJson<LoadData>(Path("/LoadData.json"));
    EXPECT_EQ(loaded.map, data.map);
}

TEST_F(GameDataManagerTest, EmptyRecordsAndListsPrintCompactly) {
    ASSERT_TRUE(GameDataManager::SaveJson(Unlocked{}, Path("/bgId.json")));
    EXPECT_EQ(GameDataManager::ReadStr(Path("/bgId.json")), "{\n    \"list\": []\n}");
    ASSERT_TRUE(GameDataManager::SaveJson(Unlocked{{0, 3}}, Path("/bgId.json")));
    EXPECT_EQ(GameDataManager::ReadStr(Path("/bgId.json")),
              "{\n    \"list\": [\n        0,\n        3\n    ]\n}");
}

TEST_F(GameDataManagerTest, MissingOrEmptyFilesGiveDefaultsQuietly) {
    // Having no save yet is a normal state, so none of the loads below may write a log line.
    LogCapture log;
    EXPECT_TRUE(GameDataManager::LoadJson<LoadData>(Path("/LoadData.json")).map.empty());
    EXPECT_EQ(GameDataManager::ReadStr(Path("/none.txt")), "");
    // An empty file counts as a missing one and not as invalid JSON.
    ASSERT_TRUE(GameDataManager::WriteStr(Path("/LoadData.json"), ""));
    EXPECT_TRUE(GameDataManager::LoadJson<LoadData>(Path("/LoadData.json")).map.empty());
    EXPECT_TRUE(GameDataManager::LoadJson<Unlocked>(Path("/bgId.json")).list.empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(FileUtil::Exists(Path("/LoadData.json")));  // nothing moved
}

TEST_F(GameDataManagerTest, UnreadableFilesAreLoggedAndKeptAside) {
    struct Case {
        const char* text;
        const char* logged;
    };
    int n = 0;
    // The cases are a cut-off text, a list at the top level, a wrong element type, a number too
    // large for an integer, and bytes that are not text. Where a single value is at fault, the
    // message gives its path, such as map[1].
    for (const Case& c :
         {Case{"{\"map\": [1, 2", "invalid JSON"}, Case{"[1, 2, 3]", "expected an object"},
          Case{"{\"map\": [1, \"x\"]}", "'map[1]': expected an integer"},
          Case{"{\"score\": 1e99}", "'score': integer 1e+99 is out of range"},
          Case{"\xff\xfe garbage", "invalid JSON"}}) {
        SCOPED_TRACE(c.text);
        ++n;
        // The previous round moved the file away, so each round writes it anew.
        ASSERT_TRUE(GameDataManager::WriteStr(Path("/LoadData.json"), c.text));
        LogCapture log;
        const LoadData loaded = GameDataManager::LoadJson<LoadData>(Path("/LoadData.json"));
        // Loading is all or nothing: in the third case the 1 before the bad element is valid, yet
        // the map comes back empty.
        EXPECT_TRUE(loaded.map.empty());
        EXPECT_EQ(loaded.score, 0);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Unreadable save file " + Path("/LoadData.json")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        // The suffix counts upwards, so the second bad file becomes corrupt-2 and the first one
        // stays intact.
        const std::string aside = Path("/LoadData.json") + ".corrupt-" + std::to_string(n);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kept the unusable file as " + aside));
        EXPECT_EQ(FileUtil::ReadAllText(aside), c.text);
        EXPECT_FALSE(FileUtil::Exists(Path("/LoadData.json")));
    }
}

TEST_F(GameDataManagerTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(GameDataManager::WriteStr(Path("/LoadData.json"), "old"));
    LogCapture log;
    // A folder where the file should be cannot be replaced by a file.
    std::filesystem::create_directories(Path("/blocked.json"));
    EXPECT_FALSE(GameDataManager::SaveJson(LoadData{}, Path("/blocked.json")));
    // Saving does not create missing parent folders; it returns false.
    EXPECT_FALSE(GameDataManager::SaveJson(LoadData{}, Path("/no/such/folder/LoadData.json")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write " + Path("/blocked.json")));
    EXPECT_EQ(GameDataManager::ReadStr(Path("/LoadData.json")), "old");
}

class GameDataManagerSceneTest : public engine::SceneFixture {
  protected:
    GameDataManagerSceneTest() { engine::PlayerPrefs::DeleteAll(); }
    ~GameDataManagerSceneTest() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(GameDataManagerSceneTest, InitLaysOutThenLoadsProgress) {
    // Progress must be stored before Init, which loads it. The 1 under the new player key means
    // that the player is no longer new.
    engine::PlayerPrefs::SetInt(SavedKeys::GoldCountKey, 750);
    engine::PlayerPrefs::SetInt(SavedKeys::NewPlayerKey, 1);
    engine::Screen::SetSize(1080, 2340);
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject()->name(), "(singleton) Number.GameDataManager");
    data->Init();
    // The layout was computed inside Init, so the shared screen size can go back now without
    // changing realSize. At 1080 by 2340 its height is about 2120, which the check below tells
    // apart from the reference 1920.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(data->gameConfig.Gold(), 750);
    EXPECT_FALSE(data->gameConfig.IsNewPlayer());
    EXPECT_GT(data->viewConfig.realSize.y, 1920.0f);
    EXPECT_FALSE(data->loginConfig.login);
    EXPECT_TRUE(data->audioConfig.sound && data->audioConfig.music && data->audioConfig.shake);
}

}  // namespace
}  // namespace Number
