// What the reward server keeps in its data folder over long runs and restarts: the
// write-ahead log stays bounded under steady load, one folder serves one server at a time, and
// the seals already accepted are still refused after a restart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "DevServerFixture.h"
#include "RedPacketCumulative/Network/MessageSeal.h"

namespace devserver::testing {
namespace {

class DataFolderTest : public DevServerFixture {
  protected:
    // The folder is under test here, not the pace of play.
    DataFolderTest() { limits_ = ServerLimits::Unlimited(); }
};

TEST_F(DataFolderTest, TheWriteAheadLogStaysBoundedUnderSteadyLoad) {
    walLimitBytes_ = 256 * 1024;
    RestartServer();
    const auto wal = dir_ / "data" / "devserver.sqlite-wal";
    std::atomic<bool> running{true};
    std::atomic<uintmax_t> largest{0};
    std::thread watch([&] {
        while (running) {
            std::error_code ec;
            uintmax_t size = std::filesystem::file_size(wal, ec);
            if (!ec && size > largest)
                largest = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::vector<std::thread> players;
    std::atomic<int> failures{0};
    for (int p = 0; p < 4; ++p) {
        players.emplace_back([&, p] {
            auto client = Client("steady-" + std::to_string(p));
            if (!client.Login().Ok())
                ++failures;
            for (int r = 0; r < 500; ++r) {
                if (!client.Send("/d/game/process", {{"operateType", 1}}).Ok())
                    ++failures;
            }
        });
    }
    for (auto& t : players)
        t.join();
    running = false;
    watch.join();
    EXPECT_EQ(failures, 0);
    // Without working checkpoints the log grows by kilobytes a request (megabytes here).
    EXPECT_LT(largest.load(), uintmax_t{4 * 256 * 1024}) << "largest log " << largest;
    EXPECT_EQ(server_->Totals().ledgerMelon, 4 * 500 * 20);
}

TEST_F(DataFolderTest, ASecondServerOnTheSameFolderRefusesToStart) {
    ServerOptions options;
    options.dataDir = (dir_ / "data").string();
    options.secretKey = kKey;
    Server second(options);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find("in use by another reward server"), std::string::npos) << error;
    EXPECT_NE(error.find(options.dataDir), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;

    // The first one still owns its ledger; once it is gone the folder is free again.
    auto client = Client("device-a");
    EXPECT_TRUE(client.Login().Ok());
    server_.reset();
    Server third(options);
    EXPECT_TRUE(third.Start(&error)) << error;
}

TEST_F(DataFolderTest, ARequestReplayedAfterARestartIsRefused) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    // Captured on the wire: one that credits, and one that writes nothing.
    struct Captured {
        std::string path, timestamp, body;
    };
    std::vector<Captured> captured;
    for (const auto& [path, fields] : std::vector<std::pair<std::string, Json>>{
             {"/d/red", Json::object()}, {"/d/init/template", {{"operateType", 4}}}}) {
        int64_t time = client.NextTime();
        std::string timestamp = std::to_string(time);
        std::string body =
            RedPacketCumulative::MessageSeal::Seal(client.Body(time, fields), kKey, timestamp);
        ASSERT_TRUE(client.PostSealed(path, timestamp, body).Ok());
        captured.push_back({path, timestamp, body});
    }
    LedgerTotals before = server_->Totals();
    RestartServer();
    AdvanceMs(30'000);  // well inside the timestamp window
    auto replayer = Client("device-a");
    for (const auto& c : captured) {
        auto reply = replayer.PostSealed(c.path, c.timestamp, c.body);
        EXPECT_EQ(reply.status, 409) << c.path << ": " << reply.text;
    }
    EXPECT_EQ(server_->Totals().ledgerMoneyMinor, before.ledgerMoneyMinor);
    EXPECT_EQ(server_->Totals().ledgerEntries, before.ledgerEntries);
}

TEST_F(DataFolderTest, SeenSealsAreForgottenOnceOutsideTheWindow) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    // 600 requests two seconds apart: four windows of five minutes.
    const int64_t windowMs = ServerOptions{}.timestampWindowMs;
    for (int r = 0; r < 600; ++r) {
        AdvanceMs(2000);
        ASSERT_TRUE(client.Send("/d/game/process", {{"operateType", 2}}).Ok());
    }
    const int64_t lastMs = clock_.load();
    server_.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "data" / "devserver.sqlite").c_str(), &db), SQLITE_OK);
    auto count = [&](const char* where, int64_t ms) {
        std::string sql = std::string("SELECT COUNT(*) FROM seen_seals WHERE ") + where;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, ms);
        int64_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    };
    EXPECT_EQ(count("timestamp_ms < ?", kStartMs + windowMs), 0) << "old seals were kept";
    // Every seal that could still be replayed is there.
    EXPECT_EQ(count("timestamp_ms >= ?", lastMs - windowMs), windowMs / 2000 + 1);
    sqlite3_close(db);
}

}  // namespace
}  // namespace devserver::testing
