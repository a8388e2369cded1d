/*
 * Keeps all preferences in an in-memory map and mirrors each change into a SQLite table. Open
 * loads the table into the map; after that, reads are answered from memory, and a changed value is
 * committed at once by the calling thread. Commits land in the WAL, and a Checkpointer thread with
 * its own connection copies them into the main file. Store::mutex guards the map and the Database,
 * and the checkpoint thread never takes it, so a caller may wait for a checkpoint while holding
 * it. Without a usable database the map works on alone.
 */
#include "Engine/Storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"

namespace engine {

namespace {

// Stored in the `type` column so a key keeps its type even where SQLite's column
// affinity would blur it (a float 3.0 is not an int 3).
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

// WAL pages (of 4 KiB) after which the background thread checkpoints. Small enough that
// the WAL stays around a megabyte, large enough that checkpoints are rare.
constexpr int kCheckpointPages = 256;
// Under a sustained burst of writes a passive checkpoint never catches up with the
// writer, so the WAL would grow without bound. Past this many pages (64 MiB) one Set
// waits for a full checkpoint: a rare, bounded stall instead of an unbounded file.
constexpr int kWalHardLimitPages = 16384;
// After a checkpoint SQLite reuses the WAL from its start; this trims a grown file.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";
// Set on both connections: how long SQLite keeps retrying a locked database before it reports
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// Decides whether Set may skip the disk write. The type is part of the value, so int 3 and float 3
// differ and changing one to the other is stored.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index())
        return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0 replaces 0 and a NaN is not written again and again.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// The handle can be null when SQLite could not even allocate a connection; the generic text for
// the code is used then.
std::string SqliteError(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (code " + std::to_string(code) + ")";
}

// Only these say the file itself is damaged. Anything else (an I/O error from a full
// disk, no permission, a lock) may hit a healthy file, which must then stay as it is.
bool IsBadFileCode(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs WAL checkpoints on its own thread and connection.
class Checkpointer {
  public:
    Checkpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}
    // Run tests stop_ last, so a checkpoint already asked for is still done before the thread
    // ends. The connection may be closed only after the join, since the thread uses it until then.
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        sqlite3_close(db_);
    }

    // Called after every commit once the WAL is large, so it stays cheap: only the first
    // request since the last checkpoint wakes the thread.
    void RequestPassive() {
        if (passiveRequested_.exchange(true))
            return;
        { std::lock_guard lock(mutex_); }
        // The flag was set without the mutex. Taking the lock once makes sure Run is either asleep
        // or has yet to test the flag; otherwise this notify could fall between its test and its
        // sleep and be lost.
        wake_.notify_all();
    }

    // Blocks until a TRUNCATE checkpoint asked for after this call has finished.
    void FlushAndWait() {
        std::unique_lock lock(mutex_);
        // Tickets tell this request from one already being served. If the thread is working on
        // target 4, this call gets ticket 5, sleeps through flushDone_ = 4 and returns after the
        // next round.
        const uint64_t ticket = ++flushRequested_;
        wake_.notify_all();
        done_.wait(lock, [&] { return flushDone_ >= ticket; });
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock,
                       [&] { return stop_ || passiveRequested_ || flushRequested_ > flushDone_; });
            if (flushRequested_ > flushDone_) {
                // Read before unlocking, so requests that arrive during the checkpoint get a
                // higher number and cause another round. Those that came before share this one.
                const uint64_t target = flushRequested_;
                // A TRUNCATE checkpoint does all that a passive one would, so a waiting passive
                // request is covered as well.
                passiveRequested_ = false;
                lock.unlock();
                Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
                lock.lock();
                flushDone_ = target;
                done_.notify_all();
            } else if (passiveRequested_) {
                passiveRequested_ = false;
                // The lock is released during the disk work so that RequestPassive, called from a
                // commit, does not have to wait for it.
                lock.unlock();
                Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
                lock.lock();
            } else if (stop_) {
                return;
            }
        }
    }

    // A failure is logged and not returned. Run advances flushDone_ either way, so a waiting
    // caller wakes up even when the checkpoint did not succeed.
    void Checkpoint(int mode) {
        int logPages = 0;
        int donePages = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logPages, &donePages);
        // BUSY only means a writer or reader was in the way; the next request retries.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            Debug::LogWarning("PlayerPrefs: checkpoint failed: " + SqliteError(db_, rc));
        }
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stop_ = false;
    std::atomic<bool> passiveRequested_{false};
    uint64_t flushRequested_ = 0;
    uint64_t flushDone_ = 0;
    // Declared last because members are built in this order: Run starts at once and uses the
    // mutex, conditions and counters above.
    std::thread thread_;
};

// Owns one prepared statement. Finalize clears the pointer and SQLite ignores a null one, so
// Database can finalize early and the destructor may run again afterwards.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { Finalize(); }
    void Finalize() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
};

// Copies by length, so bytes after an embedded NUL are kept. The blob is fetched before its size
// because fetching may convert the value. SQLite gives null for an empty blob, which becomes an
// empty string.
std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const void* bytes = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (!bytes || size <= 0)
        return {};
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

// An open database with its prepared statements. Only used under Store::mutex.
class Database {
  public:
    // The order matters. The checkpointer goes first, which joins its thread and closes its
    // connection; then the statements, since sqlite3_close refuses a connection that still has
    // some.
    ~Database() {
        checkpointer_.reset();
        upsert_.Finalize();
        remove_.Finalize();
        clear_.Finalize();
        if (db_)
            sqlite3_close(db_);  // the last connection folds the WAL in and removes it
    }

    // Opens `path` and reads every row into `out`. On failure `error` is set and
    // `badFile` says whether the file itself is unreadable (as opposed to, say, a
    // permission problem or another process holding it).
    static std::unique_ptr<Database> Open(const std::filesystem::path& path,
                                          std::map<std::string, PrefValue, std::less<>>& out,
                                          std::string& error, bool& badFile) {
        // The constructor is private, so make_unique cannot be used. An early return destroys this
        // half-built object, and its destructor closes whatever was opened.
        auto database = std::unique_ptr<Database>(new Database);
        badFile = false;
        auto fail = [&](int code, const std::string& what) {
            error = what + ": " + SqliteError(database->db_, code);
            badFile = IsBadFileCode(code);
            return nullptr;
        };
        // NOMUTEX drops SQLite's own locking on the connection, so calls on it must not overlap;
        // Store::mutex takes care of that.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path.c_str(), &database->db_, flags, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, "cannot open");
        sqlite3_busy_timeout(database->db_, kBusyTimeoutMs);
        sqlite3_extended_result_codes(database->db_, 1);

        // Opening does not read the file yet, so one that is no database shows up from here on.
        // WAL mode also lets the second connection read while this one writes.
        rc = database->Exec("PRAGMA journal_mode=WAL");
        if (rc != SQLITE_OK)
            return fail(rc, "cannot switch to WAL");
        // In WAL mode NORMAL syncs at checkpoints instead of at each commit. Sets stay cheap, and
        // a power loss may drop the latest commits without damaging the database.
        rc = database->Exec("PRAGMA synchronous=NORMAL");
        if (rc == SQLITE_OK)
            rc = database->Exec(kJournalSizeLimit);
        if (rc != SQLITE_OK)
            return fail(rc, "cannot configure the database");
        std::string check;
        rc = database->QuickCheck(check);
        if (rc != SQLITE_OK)
            return fail(rc, "integrity check failed");
        // Damage arrives as result rows while the statement itself succeeds, so rc alone would
        // miss it and badFile has to be set by hand.
        if (check != "ok") {
            error = "integrity check failed: " + check;
            badFile = true;
            return nullptr;
        }
        rc = database->Exec(
            "CREATE TABLE IF NOT EXISTS prefs("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK)
            return fail(rc, "cannot create the table");
        rc = database->Load(out);
        if (rc != SQLITE_OK)
            return fail(rc, "cannot read the table");

        rc = database->Prepare(
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            database->upsert_);
        if (rc == SQLITE_OK)
            rc = database->Prepare("DELETE FROM prefs WHERE key = ?1", database->remove_);
        if (rc == SQLITE_OK)
            rc = database->Prepare("DELETE FROM prefs", database->clear_);
        if (rc != SQLITE_OK)
            return fail(rc, "cannot prepare statements");

        // Our own hook replaces SQLite's automatic checkpoint, which would run inside
        // the committing Set call.
        sqlite3_wal_hook(database->db_, &Database::OnWalCommit, database.get());

        // Without the CREATE flag, because the first connection has already made the file. A
        // second connection lets the background thread work without sharing the one that Set uses.
        sqlite3* checkpointDb = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &checkpointDb,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(checkpointDb, kBusyTimeoutMs);
            // A first read attaches this connection to the WAL.
            rc = sqlite3_exec(checkpointDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                              nullptr);
        }
        // badFile stays false: the first connection has just checked and read this file, so a
        // failure here must not get it moved aside.
        if (rc != SQLITE_OK) {
            std::string text = SqliteError(checkpointDb, rc);
            sqlite3_close(checkpointDb);
            error = "cannot open the checkpoint connection: " + text;
            return nullptr;
        }
        database->checkpointer_ = std::make_unique<Checkpointer>(checkpointDb);
        return database;
    }

    // SQLITE_STATIC makes SQLite keep the pointers without copying, so the bytes of key and value
    // must stay put until Step has cleared the bindings.
    void Write(std::string_view key, const PrefValue& value) {
        sqlite3_stmt* stmt = upsert_.stmt;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::Int));
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::Float));
            sqlite3_bind_double(stmt, 3, *f);  // a NaN is stored as NULL and read back as NaN
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        Step(stmt, key);
        // The hook sets this flag during Step on this same thread. The wait comes after Step has
        // reset the statement, so the checkpoint is not held up by a transaction of our own.
        if (walOverLimit_) {
            walOverLimit_ = false;
            checkpointer_->FlushAndWait();
        }
    }

    void Remove(std::string_view key) {
        sqlite3_bind_text(remove_.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Step(remove_.stmt, key);
    }

    void Clear() { Step(clear_.stmt, "(all keys)"); }

    void Flush() { checkpointer_->FlushAndWait(); }
    unsigned long failedWrites() const { return failedWrites_; }

  private:
    Database() = default;

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, Statement& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt,
                                  nullptr);
    }

    int QuickCheck(std::string& result) {
        Statement check;
        int rc = Prepare("PRAGMA quick_check", check);
        if (rc != SQLITE_OK)
            return rc;
        // A sound database gives the single row "ok". Otherwise there is a row for each problem,
        // joined here as "first; second" for the log.
        while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
            const unsigned char* line = sqlite3_column_text(check.stmt, 0);
            if (!result.empty())
                result += "; ";
            result += line ? reinterpret_cast<const char*>(line) : "";
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Load(std::map<std::string, PrefValue, std::less<>>& out) {
        Statement select;
        int rc = Prepare("SELECT key, type, value FROM prefs", select);
        if (rc != SQLITE_OK)
            return rc;
        sqlite3_stmt* stmt = select.stmt;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key = ColumnBytes(stmt, 0);
            std::optional<PrefValue> value = ReadValue(stmt);
            // One unreadable value costs only its own key, not the whole load. The row stays in
            // the table, and a later Set of that key replaces it.
            if (!value) {
                Debug::LogWarning("PlayerPrefs: ignoring key '" + key +
                                  "' with an unreadable value");
                continue;
            }
            out[std::move(key)] = std::move(*value);
        }
        // DONE is the normal end of the rows and is mapped to OK. After any other code `out` may
        // hold some of the rows, so the caller has to clear it.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Trusts a value only if its storage class fits the stored type. A type number outside
    // PrefType matches no case and ends at the final nullopt.
    static std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt) {
        const int columnType = sqlite3_column_type(stmt, 2);
        switch (static_cast<PrefType>(sqlite3_column_int(stmt, 1))) {
            case PrefType::Int: {
                if (columnType != SQLITE_INTEGER)
                    return std::nullopt;
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                // SQLite integers have 64 bits: 3000000000 is above INT_MAX (2147483647) and is
                // refused instead of being cut to some other number.
                if (v < INT_MIN || v > INT_MAX)
                    return std::nullopt;
                return PrefValue(static_cast<int>(v));
            }
            case PrefType::Float:
                if (columnType == SQLITE_NULL)
                    return PrefValue(std::numeric_limits<float>::quiet_NaN());
                if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER)
                    return std::nullopt;
                return PrefValue(static_cast<float>(sqlite3_column_double(stmt, 2)));
            case PrefType::String: {
                if (columnType != SQLITE_TEXT && columnType != SQLITE_BLOB)
                    return std::nullopt;
                return PrefValue(ColumnBytes(stmt, 2));
            }
        }
        return std::nullopt;
    }

    // Runs one statement outside any explicit transaction, so each call commits by itself and
    // OnWalCommit runs within sqlite3_step. The reset makes the statement usable again, and
    // clearing the bindings drops pointers to the caller's bytes.
    void Step(sqlite3_stmt* stmt, std::string_view key) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            ++failedWrites_;
            // The value stays in memory; only its copy on disk is missing.
            Debug::LogError("PlayerPrefs: could not save '" + std::string(key) +
                            "': " + SqliteError(db_, rc));
        }
    }

    // Runs on the committing thread, so it only leaves requests and never waits. At 300 pages it
    // asks for a passive checkpoint; at 20000 it also sets the flag that makes Write wait for a
    // full one.
    static int OnWalCommit(void* self, sqlite3*, const char*, int walPages) {
        auto* database = static_cast<Database*>(self);
        if (walPages >= kCheckpointPages)
            database->checkpointer_->RequestPassive();
        if (walPages >= kWalHardLimitPages)
            database->walOverLimit_ = true;
        return SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    Statement upsert_;
    Statement remove_;
    Statement clear_;
    // Created last in Open and reset first in the destructor, so the hook finds it whenever one of
    // the writes commits.
    std::unique_ptr<Checkpointer> checkpointer_;
    // A plain bool is enough, as the hook sets it and Write reads it on the same thread.
    bool walOverLimit_ = false;
    // Belongs to this open database, so opening again starts the count at 0.
    unsigned long failedWrites_ = 0;
};

// Moves an unreadable database (and its WAL) to the first free "<name>.corrupt-<n>".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string& error) {
    const std::string base = path.string();
    for (int n = 1; n < 10000; ++n) {
        const std::string target = base + ".corrupt-" + std::to_string(n);
        // The WAL name must be free too, or an old WAL would end up paired with the wrong
        // database. With "prefs.db.corrupt-1" taken, the file becomes "prefs.db.corrupt-2".
        if (FileUtil::Exists(target) || FileUtil::Exists(target + "-wal"))
            continue;
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            error = "cannot move it to '" + target + "': " + ec.message();
            return std::nullopt;
        }
        // SQLite finds a WAL by the database's name, so it has to move along; left here, it would
        // lie next to the new database. The -shm file is only an index that can be rebuilt from
        // the WAL, so it is deleted.
        if (FileUtil::Exists(base + "-wal"))
            std::filesystem::rename(base + "-wal", target + "-wal", ec);
        FileUtil::Delete(base + "-shm");
        return target;
    }
    error = "too many .corrupt files next to it";
    return std::nullopt;
}

struct Store {
    Store() { Debug::IsLogEnabled(); }  // the log must outlive this store at exit

    std::mutex mutex;
    // What the getters read. std::less<> allows a lookup by string_view without building a string
    // first.
    std::map<std::string, PrefValue, std::less<>> values;
    std::unique_ptr<Database> database;
    std::filesystem::path path;

    void Set(std::string_view key, PrefValue value) {
        std::lock_guard lock(mutex);
        auto it = values.find(key);
        if (it != values.end()) {
            if (SameValue(it->second, value))
                return;
            it->second = std::move(value);
        } else {
            it = values.emplace(std::string(key), std::move(value)).first;
        }
        // Memory is updated first, so a failed write still leaves the new value readable. The
        // stored copy is passed because `value` has been moved from.
        if (database)
            database->Write(key, it->second);
    }

    // Types are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5, just as for a
    // missing key.
    template <class T>
    T Get(std::string_view key, T defaultValue) {
        std::lock_guard lock(mutex);
        auto it = values.find(key);
        if (it == values.end())
            return defaultValue;
        if (const T* value = std::get_if<T>(&it->second))
            return *value;
        return defaultValue;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    TheStore().Set(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return TheStore().Get<int>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    TheStore().Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return TheStore().Get<float>(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    TheStore().Set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return TheStore().Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    // An unknown key causes no disk write.
    if (it == store.values.end())
        return;
    store.values.erase(it);
    if (store.database)
        store.database->Remove(key);
}

void PlayerPrefs::DeleteAll() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    if (store.database)
        store.database->Clear();
}

// Nothing is left to do, because each change is committed in the call that makes it. Flush is the
// call that waits for the data to reach the main file.
void PlayerPrefs::Save() {}

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    // The previous database is closed before anything can fail, so each false return leaves an
    // empty store that works in memory only.
    store.database.reset();
    store.values.clear();
    store.path.clear();

    std::string error;
    if (path.has_parent_path() && !FileUtil::CreateDirectories(path.parent_path(), &error)) {
        Debug::LogError("PlayerPrefs: " + error + "; keeping preferences in memory only");
        return false;
    }
    bool badFile = false;
    store.database = Database::Open(path, store.values, error, badFile);
    // Only a damaged file is moved away. The failed Open has already closed its connections, so
    // nothing of ours holds the file during the rename.
    if (!store.database && badFile) {
        store.values.clear();
        std::string moveError;
        auto movedTo = MoveAside(path, moveError);
        if (!movedTo) {
            Debug::LogError("PlayerPrefs: the database '" + path.string() + "' is unreadable (" +
                            error + ") and " + moveError + "; keeping preferences in memory only");
            return false;
        }
        Debug::LogError("PlayerPrefs: the database '" + path.string() + "' is unreadable (" +
                        error + "); moved it to '" + movedTo->string() +
                        "' and starting with empty preferences");
        // Tried once more, now with no file at that path. If this fails too, the check below falls
        // back to memory instead of moving another file.
        store.database = Database::Open(path, store.values, error, badFile);
    }
    if (!store.database) {
        store.values.clear();
        Debug::LogError("PlayerPrefs: cannot use the database '" + path.string() + "' (" + error +
                        "); keeping preferences in memory only");
        return false;
    }
    // Set only on success, so Path() is empty whenever no database is open.
    store.path = path;
    return true;
}

// Clears the values along with the database: getters then give their defaults, and later Sets live
// in memory until the next Open, which drops them.
void PlayerPrefs::Close() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.database.reset();
    store.values.clear();
    store.path.clear();
}

void PlayerPrefs::Flush() {
    auto& store = TheStore();
    // Held while waiting, so no write of ours keeps the TRUNCATE checkpoint from finishing.
    std::lock_guard lock(store.mutex);
    if (store.database)
        store.database->Flush();
}

// Without a database this is 0 as well, even though nothing is being saved; IsOpen tells the two
// cases apart.
unsigned long PlayerPrefs::FailedWrites() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.database ? store.database->failedWrites() : 0;
}

bool PlayerPrefs::IsOpen() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.database != nullptr;
}

std::filesystem::path PlayerPrefs::Path() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path;
}

// Returns a copy taken under the lock, in the map's key order, so the caller can walk it while
// other threads go on changing preferences.
std::vector<PrefEntry> PlayerPrefs::Entries() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::vector<PrefEntry> entries;
    entries.reserve(store.values.size());
    for (const auto& [key, value] : store.values)
        entries.push_back({key, value});
    return entries;
}

}  // namespace engine
