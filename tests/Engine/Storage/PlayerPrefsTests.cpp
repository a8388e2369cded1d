/*
 * Checks the typed key-value store PlayerPrefs in memory, on an SQLite file, and when that file is
 * damaged or cannot be opened. The store is static, so its state outlives a test unless Close
 * drops it; the fixture does that in TearDown and the full-disk test does it by hand. Without an
 * open file values live in memory, and Open switches to the file without taking them along. The
 * damage tests swap the database file between Close and Open and read the outcome from the log and
 * the folder.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SmallTmpfs.h"
#include "TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// These defaults differ from the values the cases store, so a getter that returns one of them has
// found no value of its type.
constexpr int kIntDefault = -77;
constexpr float kFloatDefault = -7.5f;
const char* const kStringDefault = "default";

// One row of the type table. The actions run on the memory store and again on a file, so a row
// must not count on an earlier state of the key. The three expected values are what the getters
// return when handed the defaults above.
struct TypedCase {
    const char* name;
    std::function<void()> actions;  // all on the key "k"
    bool hasKey;
    int expectedInt;
    float expectedFloat;
    std::string expectedString;
};

// A key holds one value of one type, and a getter of another type returns its default rather than
// converting: GetInt gives -77 for 3.0f and for the string 12 alike.
std::vector<TypedCase> TypedCases() {
    return {
        {"int", [] { PlayerPrefs::SetInt("k", 42); }, true, 42, kFloatDefault, kStringDefault},
        {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, true, kIntDefault, 2.5f,
         kStringDefault},
        {"whole float is not an int", [] { PlayerPrefs::SetFloat("k", 3.0f); }, true, kIntDefault,
         3.0f, kStringDefault},
        {"string", [] { PlayerPrefs::SetString("k", "12"); }, true, kIntDefault, kFloatDefault,
         "12"},
        {"empty string", [] { PlayerPrefs::SetString("k", ""); }, true, kIntDefault, kFloatDefault,
         ""},
        {"string replaces int",
         [] {
             PlayerPrefs::SetInt("k", 1);
             PlayerPrefs::SetString("k", "x");
         },
         true, kIntDefault, kFloatDefault, "x"},
        {"float replaces string",
         [] {
             PlayerPrefs::SetString("k", "x");
             PlayerPrefs::SetFloat("k", -0.25f);
         },
         true, kIntDefault, -0.25f, kStringDefault},
        {"int replaces float",
         [] {
             PlayerPrefs::SetFloat("k", 1.5f);
             PlayerPrefs::SetInt("k", -3);
         },
         true, -3, kFloatDefault, kStringDefault},
        {"last int wins",
         [] {
             PlayerPrefs::SetInt("k", 1);
             PlayerPrefs::SetInt("k", 2);
         },
         true, 2, kFloatDefault, kStringDefault},
        {"deleted",
         [] {
             PlayerPrefs::SetInt("k", 1);
             PlayerPrefs::DeleteKey("k");
         },
         false, kIntDefault, kFloatDefault, kStringDefault},
        {"deleted by DeleteAll",
         [] {
             PlayerPrefs::SetString("k", "x");
             PlayerPrefs::DeleteAll();
         },
         false, kIntDefault, kFloatDefault, kStringDefault},
        {"deleting a missing key", [] { PlayerPrefs::DeleteKey("k"); }, false, kIntDefault,
         kFloatDefault, kStringDefault},
    };
}

// The same checks run three times per case, so the trace adds the case name and the stage to a
// failure. Floats are compared exactly, which works because 2.5, 3, -0.25 and -7.5 have exact
// binary forms.
void ExpectCase(const TypedCase& c, const char* where) {
    SCOPED_TRACE(std::string(c.name) + " (" + where + ")");
    EXPECT_EQ(PlayerPrefs::HasKey("k"), c.hasKey);
    EXPECT_EQ(PlayerPrefs::GetInt("k", kIntDefault), c.expectedInt);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", kFloatDefault), c.expectedFloat);
    EXPECT_EQ(PlayerPrefs::GetString("k", kStringDefault), c.expectedString);
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the database is closed while dir_ still exists.
    void TearDown() override { PlayerPrefs::Close(); }
    // Must stay above path_, whose initialiser uses it: members are initialised in order of
    // declaration.
    TempDir dir_;
    std::filesystem::path path_ = dir_ / "prefs.db";
};

TEST_F(PlayerPrefsTest, TypedSemanticsInMemoryAndAfterReopen) {
    for (const TypedCase& c : TypedCases()) {
        // Back to an empty memory store, so the previous case's key is gone; this also releases
        // the old database before it is deleted below.
        PlayerPrefs::Close();
        c.actions();
        ExpectCase(c, "in memory");

        FileUtil::Delete(path_);
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        c.actions();
        ExpectCase(c, "file");
        // There is no Close in between, so Open has to cope with a store that is already open and
        // keep its values.
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        ExpectCase(c, "reopened");
    }
}

TEST_F(PlayerPrefsTest, EntriesAreSortedTypedAndSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetString("name", "Zoë 🎲");
    PlayerPrefs::SetInt("best", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString(withNul, withNul);
    PlayerPrefs::SetInt("", 7);
    PlayerPrefs::SetFloat("neg zero", -0.0f);
    // SQLite turns a NaN bound as a double into NULL, so a plain REAL column would lose this one.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("max", std::numeric_limits<float>::max());
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());  // closed: back to an empty memory store

    ASSERT_TRUE(PlayerPrefs::Open(path_));
    auto entries = PlayerPrefs::Entries();
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.key);
    // Keys sort by their bytes: the empty key comes first, and nan precedes neg zero because a
    // sorts before e.
    EXPECT_EQ(keys, (std::vector<std::string>{"", withNul, "best", "max", "name", "nan", "neg zero",
                                              "volume"}));
    EXPECT_EQ(PlayerPrefs::GetInt(""), 7);
    EXPECT_EQ(PlayerPrefs::GetString(withNul), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë 🎲");
    EXPECT_EQ(PlayerPrefs::GetInt("best"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("max"), std::numeric_limits<float>::max());
    // Equality would not do for these two: -0.0f == 0.0f holds, and a NaN is unequal even to
    // itself.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("neg zero")));
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(entries[2], (PrefEntry{"best", std::numeric_limits<int>::min()}));
}

TEST_F(PlayerPrefsTest, MemoryStoreBeforeOpenNeverReachesTheFile) {
    PlayerPrefs::SetInt("scratch", 1);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), path_);
    EXPECT_FALSE(PlayerPrefs::HasKey("scratch"));
    PlayerPrefs::SetInt("kept", 2);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::Entries(), (std::vector<PrefEntry>{{"kept", 2}}));
}

TEST_F(PlayerPrefsTest, FlushFoldsTheWalIntoTheDatabase) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    for (int i = 0; i < 500; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(1000, 'a' + i % 26));
    }
    const std::filesystem::path wal = path_.string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    PlayerPrefs::Flush();
    // The file stays but is cut to zero bytes, as a truncating checkpoint leaves it.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);

    // The main file alone now holds everything, as a fresh reader sees it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 500);
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, CorruptFilesAreMovedAsideNeverOverwritten) {
    const std::string garbage = "this is not a database\n" + std::string(5000, '\x7f');
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(path_, garbage));
    {
        LogCapture log;
        // Open succeeds despite the garbage, because the bad file is renamed and a new database
        // takes its path.
        EXPECT_TRUE(PlayerPrefs::Open(path_));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is unreadable"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.db.corrupt-1"));
    }
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    EXPECT_EQ(FileUtil::ReadAllText(path_.string() + ".corrupt-1"), garbage);
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();

    // A second bad file goes to the next free name; the first evidence stays.
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(
        path_, "second bad file, also long enough" + std::string(600, 'x')));
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(FileUtil::ReadAllText(path_.string() + ".corrupt-1"), garbage);
    EXPECT_TRUE(FileUtil::Exists(path_.string() + ".corrupt-2"));
    // This key was in the database that the second bad file replaced, so it went with it.
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));
}

TEST_F(PlayerPrefsTest, DamagedPageBehindAValidHeaderIsDetected) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    for (int i = 0; i < 300; ++i)
        PlayerPrefs::SetString(std::string("k").append(std::to_string(i)), std::string(100, 'v'));
    PlayerPrefs::Close();  // folds the WAL in, so all pages are in the main file

    auto bytes = FileUtil::ReadAllText(path_);
    ASSERT_TRUE(bytes.has_value());
    // More than 12288 bytes, so the loop below stays inside the file and there are pages 2 and 3
    // of 4096 bytes to damage.
    ASSERT_GT(bytes->size(), 3 * 4096u);
    // Starts at byte 4104: page 1 with the file header stays whole, and so do the first 8 bytes of
    // page 2. The damage therefore does not show in the file header.
    for (size_t i = 4096 + 8; i < 3 * 4096; ++i)
        (*bytes)[i] = '\x5a';  // pages 2 and 3
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(path_, *bytes));

    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is unreadable")) << [&] {
        std::string all;
        for (const auto& line : log.Lines())
            all += line.text + "\n";
        return all;
    }();
    EXPECT_TRUE(FileUtil::Exists(path_.string() + ".corrupt-1"));
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST_F(PlayerPrefsTest, UnusableLocationFallsBackToMemory) {
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(dir_ / "file", "x"));
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "file/prefs.db"));  // a file where a folder should be
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // A failed Open still leaves a working store, so values can be set and read, though they are
    // not saved.
    PlayerPrefs::SetInt("still works", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("still works"), 3);
    EXPECT_EQ(FileUtil::ReadAllText(dir_ / "file"), "x");
}

// A full disk makes opening fail with an I/O error (the shared-memory file cannot grow).
// That says nothing about the file, which must stay as it was and load once space returns.
TEST(PlayerPrefsFullDiskTest, HealthyDatabaseIsKeptWhenTheDiskIsFull) {
    testing::SmallTmpfs disk(1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const auto path = disk / "prefs.sqlite";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("score", 1234);
    PlayerPrefs::SetString("name", "kept");
    PlayerPrefs::Close();
    const auto before = FileUtil::ReadAllText(path);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(disk.Fill());

    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
        // The unreadable message goes with moving the file aside, which a lack of space must not
        // cause.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "is unreadable"));
    }
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    PlayerPrefs::SetInt("score", 0);  // stays in memory
    PlayerPrefs::Close();
    EXPECT_EQ(FileUtil::ReadAllText(path), before);
    EXPECT_FALSE(FileUtil::Exists(path.string() + ".corrupt-1"));

    disk.Free();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 1234);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
    // The store must let go of the file before the SmallTmpfs destructor unmounts its folder.
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
