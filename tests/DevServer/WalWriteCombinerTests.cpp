#include "DevServer/WalWriteCombiner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace devserver::testing {
namespace {

class WalWriteCombinerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("wal-combiner-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "db.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    sqlite3* Open() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  WalWriteCombiner::VfsName()),
                  SQLITE_OK);
        return db;
    }
    static void Exec(sqlite3* db, const std::string& sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
    }
    static int64_t Sum(sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COALESCE(SUM(v), -1) FROM t", -1, &stmt, nullptr);
        int64_t sum = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -2;
        sqlite3_finalize(stmt);
        return sum;
    }

    std::filesystem::path dir_;
    std::string path_;
};

// Another connection must see every commit as soon as it returns, from small ones to one
// larger than the layer ever holds; and the log file must hold all of it, frame for frame.
TEST_F(WalWriteCombinerTest, EveryCommitIsInTheLogWhenItReturns) {
    ASSERT_NE(WalWriteCombiner::VfsName(), nullptr);
    sqlite3* writer = Open();
    sqlite3* reader = Open();
    Exec(writer, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    sqlite3_wal_autocheckpoint(writer, 0);  // the log keeps every frame, to be counted
    Exec(writer, "CREATE TABLE t (v INTEGER, pad BLOB)");
    int64_t expected = 0;
    int frames = 0;
    sqlite3_wal_hook(
        writer,
        [](void* out, sqlite3*, const char*, int n) { return *static_cast<int*>(out) = n, 0; },
        &frames);
    for (int rows : {1, 3, 40, 700}) {  // 700 rows of 4 KiB: far past what is ever held
        Exec(writer, "BEGIN");
        for (int r = 0; r < rows; ++r) {
            Exec(writer, "INSERT INTO t VALUES (" + std::to_string(r + 1) + ", zeroblob(4000))");
            expected += r + 1;
        }
        Exec(writer, "COMMIT");
        EXPECT_EQ(Sum(reader), expected) << rows << " rows";
        auto logBytes = std::filesystem::file_size(path_ + "-wal");
        EXPECT_EQ(logBytes, 32u + static_cast<uintmax_t>(frames) * (4096 + 24)) << rows << " rows";
    }
    sqlite3_close(reader);
    sqlite3_close(writer);
    // Reopened (log recovery reads the file back), everything is there.
    sqlite3* again = Open();
    EXPECT_EQ(Sum(again), expected);
    sqlite3_close(again);
}

}  // namespace
}  // namespace devserver::testing
