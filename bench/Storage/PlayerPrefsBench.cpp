// Write latency of PlayerPrefs on a real database file: each Set is timed on its own and
// the run reports the median and the 99th percentile as counters (microseconds).
// The floors in the same run, each one prepared statement per write on a plain SQLite
// connection with the same pragmas (WAL, synchronous=NORMAL) and SQLite's own checkpoint
// inside the writing call, nothing else: BM_BareSqliteWrite on a plain key-value table
// (rowid, INSERT OR REPLACE), BM_BareSqliteWriteSameTable on PlayerPrefs' own table and
// upsert, so that the ratio to it is what PlayerPrefs adds (its map, its lock, the
// checkpoint on a thread of its own).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Storage/PlayerPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeys = 1000;

// Gives one benchmark run its own database. PlayerPrefs is reached through static calls, so this
// object opens it on construction and closes it on destruction, and only one should be alive at a
// time.
class TempDatabase {
  public:
    TempDatabase() {
        std::string pattern = std::filesystem::temp_directory_path() / "number-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            folder_ = pattern;
        engine::PlayerPrefs::Open(folder_ / "prefs.db");
    }
    // Shows that background checkpoints keep the WAL from growing without bound.
    double WalKiB() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(folder_ / "prefs.db-wal", ec);
        return ec ? 0.0 : static_cast<double>(size) / 1024.0;
    }
    ~TempDatabase() {
        // Close comes first, so the files are no longer in use when the folder is removed.
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::filesystem::path folder_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("settings.key." + std::to_string(i));
    return keys;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    // Takes the sample at index q * n, rounded down and capped at the last one: of 50,000 sorted
    // samples the median is index 25,000 and the 99th percentile index 49,500.
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// Times each `write(key, i)` on its own, cycling through the keys, and reports the
// percentiles.
template <class WriteCall>
void TimeWrites(benchmark::State& state, WriteCall write,
                std::chrono::microseconds pause = std::chrono::microseconds(0)) {
    const auto keys = Keys();
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int counter = 0;
    for (auto _ : state) {
        const std::string& key = keys[counter % kKeys];
        const auto start = Clock::now();
        write(key, counter);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        ++counter;
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    }
    ReportPercentiles(state, micros);
}

template <class SetCall>
void TimeEachCall(benchmark::State& state, SetCall set,
                  std::chrono::microseconds pause = std::chrono::microseconds(0)) {
    TempDatabase database;
    TimeWrites(state, set, pause);
    state.counters["wal_kib"] = database.WalKiB();
}

class BareDatabase {
  public:
    explicit BareDatabase(bool sameTable = false) : typed_(sameTable) {
        std::string pattern = std::filesystem::temp_directory_path() / "number-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            folder_ = pattern;
        const std::string path = folder_ / "bare.db";
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (sameTable) {
            sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                         "type INTEGER NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr);
            sqlite3_prepare_v3(db_,
                               "INSERT INTO prefs(key, type, value) VALUES(?1, ?3, ?2) ON "
                               "CONFLICT(key) DO UPDATE SET type = excluded.type, value = "
                               "excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        } else {
            sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)",
                         nullptr, nullptr, nullptr);
            sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                               SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        }
    }
    ~BareDatabase() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void Write(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        if (typed_)
            sqlite3_bind_int(upsert_, 3, 0);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

  private:
    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool typed_ = false;
};

void TimeBareWrites(benchmark::State& state, bool sameTable) {
    BareDatabase database(sameTable);
    TimeWrites(state, [&](const std::string& key, int i) { database.Write(key, i); });
}

void BM_BareSqliteWrite(benchmark::State& state) {
    TimeBareWrites(state, false);
}

void BM_BareSqliteWriteSameTable(benchmark::State& state) {
    TimeBareWrites(state, true);
}

void BM_SetInt(benchmark::State& state) {
    TimeEachCall(state, [](const std::string& key, int i) { engine::PlayerPrefs::SetInt(key, i); });
}

void BM_SetString(benchmark::State& state) {
    TimeEachCall(state, [](const std::string& key, int i) {
        engine::PlayerPrefs::SetString(key, "player name or json blob #" + std::to_string(i));
    });
}

void BM_SetString1KiB(benchmark::State& state) {
    std::string big(1024, 'x');
    TimeEachCall(state, [&](const std::string& key, int i) {
        // Flips one letter between x and y, so each write differs from the one before at an
        // unchanged length: call 0 turns byte 0 into y, call 1,024 turns it back.
        big[static_cast<size_t>(i) % big.size()] ^= 1;
        engine::PlayerPrefs::SetString(key, big);
    });
}

// Writes with a pause between them, as a game makes them: the background checkpoint
// keeps up and the WAL stays small.
void BM_SetIntPaced(benchmark::State& state) {
    TimeEachCall(
        state, [](const std::string& key, int i) { engine::PlayerPrefs::SetInt(key, i); },
        std::chrono::microseconds(2000));
}

void BM_GetInt(benchmark::State& state) {
    TempDatabase database;
    const auto keys = Keys();
    // Every key is stored first, so the timed look-ups all ask for a key that was written.
    for (int i = 0; i < kKeys; ++i)
        engine::PlayerPrefs::SetInt(keys[i], i);
    int counter = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(keys[counter++ % kKeys]));
    }
}

constexpr int kWrites = 50000;  // enough to cross several background checkpoints

BENCHMARK(BM_BareSqliteWrite)->UseManualTime()->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteWriteSameTable)
    ->UseManualTime()
    ->Iterations(kWrites)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt)->UseManualTime()->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString)->UseManualTime()->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString1KiB)->UseManualTime()->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntPaced)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
