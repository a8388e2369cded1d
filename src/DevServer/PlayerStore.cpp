/*
 * Keeps players, their pacing, ledger entries, withdrawals, reports and seen seals in one SQLite
 * database, on disk or in memory. Public methods run cached statements on the main connection,
 * which has no mutex of its own and so serves one thread at a time; callers group the calls with
 * Begin and Commit. For a database on disk, a commit hook counts log frames and wakes a background
 * thread that checkpoints on a second connection, while MaintainLog lets the writer finish that
 * work between transactions. SQL errors surface as StoreError, except in Open, which returns false
 * with a text.
 */
#include "DevServer/PlayerStore.h"

#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>

#include "DevServer/WalWriteCombiner.h"
#include "Engine/Json/JsonLimits.h"

namespace devserver {

namespace {

using nlohmann::json;

// Player columns after the id, in binding order.
constexpr const char* kPlayerColumns[] = {
    "device_udid",
    "game_package",
    "country",
    "real_language",
    "money_minor",
    "total_money_minor",
    "melon",
    "total_melon",
    "third_minor",
    "total_third_minor",
    "spins",
    "slot_progress",
    "last_slot_ms",
    "envelopes",
    "envelopes_today",
    "today_ads",
    "total_ads",
    "last_ad_ms",
    "offline_ms",
    "offline_left_s",
    "offline_ads_left",
    "last_seen_ms",
    "last_online_reward_ms",
    "day",
    "create_ms",
    "update_ms",
    "logins",
    "real_ip",
    "device_info",
    "channel_id",
    "install_referrer",
    "scratch",
};
// 32 columns at present. The INSERT and UPDATE texts and their parameter numbers follow from this
// count, but BindPlayer and ReadPlayer list the fields by hand and must be changed in the same
// order as the array.
constexpr int kPlayerColumnCount = sizeof(kPlayerColumns) / sizeof(kPlayerColumns[0]);
// The leading columns a player keeps for life (device and package): an update leaves them,
// and so their unique index, alone.
constexpr int kIdentityColumns = 2;

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
// database made earlier. The CHECK clauses are the last guard on balances: a write that would take
// money, melon or third below zero fails, and Step turns that into a StoreError.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    device_udid TEXT NOT NULL,
    game_package TEXT NOT NULL,
    country INTEGER NOT NULL,
    real_language INTEGER NOT NULL,
    money_minor INTEGER NOT NULL CHECK (money_minor >= 0),
    total_money_minor INTEGER NOT NULL,
    melon INTEGER NOT NULL CHECK (melon >= 0),
    total_melon INTEGER NOT NULL,
    third_minor INTEGER NOT NULL CHECK (third_minor >= 0),
    total_third_minor INTEGER NOT NULL,
    spins INTEGER NOT NULL,
    slot_progress INTEGER NOT NULL,
    last_slot_ms INTEGER NOT NULL,
    envelopes INTEGER NOT NULL,
    envelopes_today INTEGER NOT NULL,
    today_ads INTEGER NOT NULL,
    total_ads INTEGER NOT NULL,
    last_ad_ms INTEGER NOT NULL,
    offline_ms INTEGER NOT NULL CHECK (offline_ms >= 0),
    offline_left_s INTEGER NOT NULL CHECK (offline_left_s >= 0),
    offline_ads_left INTEGER NOT NULL CHECK (offline_ads_left >= 0),
    last_seen_ms INTEGER NOT NULL,
    last_online_reward_ms INTEGER NOT NULL,
    day INTEGER NOT NULL,
    create_ms INTEGER NOT NULL,
    update_ms INTEGER NOT NULL,
    logins INTEGER NOT NULL,
    real_ip TEXT NOT NULL,
    device_info TEXT NOT NULL,
    channel_id TEXT NOT NULL,
    install_referrer TEXT NOT NULL,
    scratch TEXT NOT NULL,
    UNIQUE (device_udid, game_package)
);
CREATE TABLE IF NOT EXISTS ledger (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL,
    currency INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    reason TEXT NOT NULL,
    time_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS withdrawals (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL,
    amount_minor INTEGER NOT NULL,
    cash_option INTEGER NOT NULL,
    time_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    path TEXT NOT NULL,
    method TEXT NOT NULL,
    query TEXT NOT NULL,
    headers TEXT NOT NULL,
    body BLOB NOT NULL,
    time_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS reports_path ON reports (path);
CREATE TABLE IF NOT EXISTS seen_seals (
    timestamp_ms INTEGER NOT NULL,
    digest BLOB NOT NULL,
    PRIMARY KEY (timestamp_ms, digest)
) WITHOUT ROWID;
)sql";

// Kept apart from the players table, so that the pacing of the paid paths can change
// without touching the player rows.
constexpr const char* kPacingSchema = R"sql(
CREATE TABLE IF NOT EXISTS player_pacing (
    player_id INTEGER PRIMARY KEY,
    day INTEGER NOT NULL,
    today TEXT NOT NULL,
    step_ready_ms INTEGER NOT NULL,
    envelope_ready_ms INTEGER NOT NULL,
    melon_credit INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS reports_time ON reports (time_ms);
)sql";

// The data folder belongs to one server (see Lock), so both connections take the database
// file's locks once and keep them ("unix-excl"), instead of a lock and unlock system call pair
// for every transaction; other processes cannot open the file meanwhile. The log index is
// still shared memory, which the checkpoint connection needs. On top of it, the writes of a
// commit to the log go out as one (WalWriteCombiner).
const char* FileLayer() {
    // Both the main and the checkpoint connection take their layer from here. Without the
    // combining layer the database still works, with the log writes going out one by one.
    const char* combining = WalWriteCombiner::VfsName();
    return combining ? combining : "unix-excl";
}

// Seal rows inserted between two prunes of the old ones.
constexpr int kSealsPerPrune = 256;

// Scratch groups as compact text: groups separated by ';', each
// "free,restoreAtMs,adLeft,dealt,cardType,bonusType,bonusMinor,icon:icon:...".
std::string ScratchToText(const std::vector<ScratchState>& groups) {
    // Example: 3 free cards, no countdown, 2 ad restores, a dealt card of type 1, bonus type 0,
    // 250 hundredths and icons 4 and 7 give "3,0,2,1,1,0,250,4:7". ScratchFromText reads the
    // fields back by position, so their order is the storage format.
    std::string out;
    out.reserve(groups.size() * 64);
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room,
    // and its error code needs no look.
    char digits[24];
    auto put = [&](int64_t value) {
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    };
    for (const auto& g : groups) {
        // A group writes at least its numbers and commas, so an empty text means that this is the
        // first one.
        if (!out.empty())
            out += ';';
        put(g.freeCards);
        out += ',';
        put(g.restoreAtMs);
        out += ',';
        put(g.adRestoresLeft);
        out += ',';
        out += g.dealt ? '1' : '0';
        out += ',';
        put(g.cardType);
        out += ',';
        put(g.bonusType);
        out += ',';
        put(g.bonusMinor);
        out += ',';
        // A group without icons ends in its last comma, which still splits into eight fields, the
        // eighth empty.
        for (size_t i = 0; i < g.icons.size(); ++i) {
            if (i)
                out += ':';
            put(g.icons[i]);
        }
    }
    return out;
}

// The whole text must be one number: an empty field, "12x" or a value beyond int64_t throws
// instead of loading a player with wrong cards.
int64_t ParseNumber(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw StoreError("stored scratch state is damaged");
    }
    return value;
}

// Returns views into the given text, which must outlive them. There is one part more than there
// are separators: "4:7" gives two, and an empty text gives one empty part, so callers test for
// empty first where that matters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        // When no separator is left, at is npos and the length is far too large; substr cuts it to
        // the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// The reverse of ScratchToText. A group with more or fewer than eight fields throws, so adding a
// field needs a way to read the rows already stored.
std::vector<ScratchState> ScratchFromText(std::string_view text) {
    std::vector<ScratchState> groups;
    if (text.empty())
        return groups;
    for (std::string_view group : Split(text, ';')) {
        auto fields = Split(group, ',');
        if (fields.size() != 8)
            throw StoreError("stored scratch state is damaged");
        ScratchState g;
        g.freeCards = static_cast<int>(ParseNumber(fields[0]));
        g.restoreAtMs = ParseNumber(fields[1]);
        g.adRestoresLeft = static_cast<int>(ParseNumber(fields[2]));
        g.dealt = ParseNumber(fields[3]) != 0;
        g.cardType = static_cast<int>(ParseNumber(fields[4]));
        g.bonusType = static_cast<int>(ParseNumber(fields[5]));
        g.bonusMinor = ParseNumber(fields[6]);
        if (!fields[7].empty()) {
            for (std::string_view icon : Split(fields[7], ':')) {
                g.icons.push_back(static_cast<int>(ParseNumber(icon)));
            }
        }
        groups.push_back(std::move(g));
    }
    return groups;
}

// JoinColumns("") gives "device_udid, game_package, ..." for SELECT and INSERT; JoinColumns(" =
// ?", 2) gives "country = ?, real_language = ?, ..." for UPDATE.
std::string JoinColumns(const char* separatorSuffix, int first = 0) {
    std::string out;
    for (int i = first; i < kPlayerColumnCount; ++i) {
        if (i > first)
            out += ", ";
        out += kPlayerColumns[i];
        out += separatorSuffix;
    }
    return out;
}

}  // namespace

struct PlayerStore::Impl {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    int lockFd = -1;  // "<dataDir>/devserver.lock", locked while open
    int sealsSincePrune = 0;

    // The order matters. The background thread uses members of this object, so it ends first;
    // sqlite3_close refuses a connection with open statements, so they are finalized before it;
    // the folder is given up last, when nothing has the database open.
    ~Impl() {
        StopCheckpointer();
        for (auto& [sql, stmt] : statements)
            sqlite3_finalize(stmt);
        if (db)
            sqlite3_close(db);
        Unlock();
    }

    // Takes the data folder for this store alone; the lock ends with the descriptor, so a
    // killed server never leaves a stale one behind.
    bool Lock(const std::string& dataDir, std::string* error) {
        std::string path = (std::filesystem::path(dataDir) / "devserver.lock").string();
        // Opened without O_TRUNC, because a server that is then refused must not wipe the owner's
        // process id. O_CLOEXEC keeps the descriptor, and the lock with it, out of programs
        // started from this process.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (error)
                *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return false;
        }
        // LOCK_NB makes a second server fail at once instead of waiting. The lock belongs to this
        // opening of the file, so a second store in the same process is refused too.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept before pread and close, which may change errno.
            int err = errno;
            char owner[32] = {};
            ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
            ::close(fd);
            std::string pid = n > 0 ? std::string(owner, static_cast<size_t>(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
                pid.pop_back();
            if (error) {
                if (err == EWOULDBLOCK) {
                    *error = "the data folder " + dataDir + " is in use by another reward server" +
                             (pid.empty() ? std::string() : " (process " + pid + ")") +
                             "; stop it or choose another data folder";
                } else {
                    *error = "cannot lock " + path + ": " + std::strerror(err);
                }
            }
            return false;
        }
        // The owner's process id, for the message a second server gives.
        std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first, since a shorter id would leave the tail of a longer one: "99" written
        // over "12345" would be followed by "45". A failure here is ignored, because the id serves
        // just the message and the lock already holds.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
        lockFd = fd;
        return true;
    }

    // Resetting the descriptor makes a second call harmless, as when Open fails and the destructor
    // runs later.
    void Unlock() {
        if (lockFd >= 0)
            ::close(lockFd);
        lockFd = -1;
    }

    // Reads the connection's latest error text, so it has to be called before another SQLite call
    // on the same connection. The exception is built before a Use guard unwinds and resets its
    // statement.
    [[noreturn]] void Fail(const std::string& what) {
        throw StoreError(what + ": " + sqlite3_errmsg(db));
    }

    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw StoreError(std::string("SQL failed: ") + text);
        }
    }

    // A cached statement, reset and cleared when the guard ends.
    class Use {
      public:
        // The SQL text is the cache key, and values go in as parameters, so the map grows with the
        // number of distinct statements and not with the requests. Two guards with the same text
        // would share one statement and disturb each other; let the first end before starting the
        // second.
        Use(Impl& impl, const std::string& sql) : impl_(impl) {
            auto it = impl.statements.find(sql);
            if (it == impl.statements.end()) {
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(impl.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
                    impl.Fail("cannot prepare statement");
                }
                it = impl.statements.emplace(sql, stmt).first;
            }
            stmt_ = it->second;
        }
        // Runs on exceptions as well. A SELECT left standing on a row would keep its read open and
        // hold back checkpoints, and bindings left over would carry into the next use.
        ~Use() {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
        sqlite3_stmt* get() const { return stmt_; }
        void Bind(int index, int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
        void Bind(int index, std::string_view text) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary string,
            // such as the scratch text in BindPlayer, may be gone before Step.
            Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT));
        }
        void BindBlob(int index, std::string_view bytes) {
            Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                    SQLITE_TRANSIENT));
        }
        // True means that a row can be read, false that the statement is finished. Constraint
        // failures also arrive here and throw.
        bool Step() {
            int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_ROW)
                return true;
            if (rc == SQLITE_DONE)
                return false;
            impl_.Fail("statement failed");
        }
        int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
        // Serves text and blob columns alike. The length comes from SQLite and not from a
        // terminator, so bodies and digests keep their zero bytes; NULL and an empty blob both
        // give an empty string.
        std::string Text(int column) const {
            const auto* p = sqlite3_column_blob(stmt_, column);
            int n = sqlite3_column_bytes(stmt_, column);
            return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n))
                     : std::string();
        }

      private:
        void Check(int rc) {
            if (rc != SQLITE_OK)
                impl_.Fail("cannot bind a value");
        }
        Impl& impl_;
        sqlite3_stmt* stmt_;
    };

    // Binds the player columns from parameter `first` on; withIdentity false leaves out the
    // device and package.
    static void BindPlayer(Use& s, const PlayerRecord& p, int first, bool withIdentity) {
        // Binding goes by position, in the order of kPlayerColumns. With identity and first = 2
        // the values fill parameters 2 to 33; without it and with first = 1 they fill 1 to 30.
        // Swapping two integer lines would store values in the wrong columns without an error.
        int i = first;
        if (withIdentity) {
            s.Bind(i++, p.deviceUdid);
            s.Bind(i++, p.gamePackage);
        }
        s.Bind(i++, int64_t{p.country});
        s.Bind(i++, int64_t{p.realLanguage});
        s.Bind(i++, p.moneyMinor);
        s.Bind(i++, p.totalMoneyMinor);
        s.Bind(i++, p.melon);
        s.Bind(i++, p.totalMelon);
        s.Bind(i++, p.thirdMinor);
        s.Bind(i++, p.totalThirdMinor);
        s.Bind(i++, p.spins);
        s.Bind(i++, int64_t{p.slotProgress});
        s.Bind(i++, p.lastSlotMs);
        s.Bind(i++, p.envelopes);
        s.Bind(i++, int64_t{p.envelopesToday});
        s.Bind(i++, int64_t{p.todayAds});
        s.Bind(i++, p.totalAds);
        s.Bind(i++, p.lastAdMs);
        s.Bind(i++, p.offlineMs);
        s.Bind(i++, p.offlineLeftS);
        s.Bind(i++, int64_t{p.offlineAdsLeft});
        s.Bind(i++, p.lastSeenMs);
        s.Bind(i++, p.lastOnlineRewardMs);
        s.Bind(i++, p.day);
        s.Bind(i++, p.createMs);
        s.Bind(i++, p.updateMs);
        s.Bind(i++, p.logins);
        s.Bind(i++, p.realIp);
        s.Bind(i++, p.deviceInfo);
        s.Bind(i++, p.channelId);
        s.Bind(i++, p.installReferrer);
        s.Bind(i++, ScratchToText(p.scratch));
    }

    // Expects the columns of SelectPlayer: the id at 0, then kPlayerColumns from 1 on. Damaged
    // scratch text throws, so the lookup fails rather than returning a player without cards.
    // Pacing keeps its defaults until LoadPacing is used.
    static PlayerRecord ReadPlayer(const Use& s) {
        PlayerRecord p;
        int i = 0;
        p.id = s.Int(i++);
        p.deviceUdid = s.Text(i++);
        p.gamePackage = s.Text(i++);
        p.country = static_cast<int>(s.Int(i++));
        p.realLanguage = static_cast<int>(s.Int(i++));
        p.moneyMinor = s.Int(i++);
        p.totalMoneyMinor = s.Int(i++);
        p.melon = s.Int(i++);
        p.totalMelon = s.Int(i++);
        p.thirdMinor = s.Int(i++);
        p.totalThirdMinor = s.Int(i++);
        p.spins = s.Int(i++);
        p.slotProgress = static_cast<int>(s.Int(i++));
        p.lastSlotMs = s.Int(i++);
        p.envelopes = s.Int(i++);
        p.envelopesToday = static_cast<int>(s.Int(i++));
        p.todayAds = static_cast<int>(s.Int(i++));
        p.totalAds = s.Int(i++);
        p.lastAdMs = s.Int(i++);
        p.offlineMs = s.Int(i++);
        p.offlineLeftS = s.Int(i++);
        p.offlineAdsLeft = static_cast<int>(s.Int(i++));
        p.lastSeenMs = s.Int(i++);
        p.lastOnlineRewardMs = s.Int(i++);
        p.day = s.Int(i++);
        p.createMs = s.Int(i++);
        p.updateMs = s.Int(i++);
        p.logins = s.Int(i++);
        p.realIp = s.Text(i++);
        p.deviceInfo = s.Text(i++);
        p.channelId = s.Text(i++);
        p.installReferrer = s.Text(i++);
        p.scratch = ScratchFromText(s.Text(i++));
        return p;
    }

    // The id is put first by hand, because kPlayerColumns leaves it out.
    static std::string SelectPlayer(const char* where) {
        return "SELECT id, " + JoinColumns("") + " FROM players " + where;
    }

    // For statements without parameters whose rows, if there are any, do not matter, such as BEGIN
    // and COMMIT.
    void Run(const std::string& sql) {
        Use s(*this, sql);
        s.Step();
    }

    // Background checkpoints on a second connection, so no request waits for one. A passive
    // checkpoint copies what it can without blocking anyone. Under steady load the log never
    // catches up by itself (new frames arrive while it copies), so once the log holds more than
    // the limit the commit hook asks the writer to copy the little that is left between two
    // transactions (MaintainLog); the next transaction then starts the log over from its
    // beginning, in the same file. That reuse, not a truncation, is what keeps the log
    // bounded under load: truncating and regrowing the file costs the writer far more. When
    // the server goes quiet the log file is truncated to nothing.
    sqlite3* checkpointDb = nullptr;
    // Started last in StartCheckpointer and joined in StopCheckpointer; without a second
    // connection it is never started.
    std::thread checkpointer;
    // Guards stopping and pairs with checkpointWake. It is not held while a checkpoint runs.
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    std::atomic<int64_t> passiveCheckpoints{0};
    std::atomic<int64_t> restartedLogs{0};
    std::atomic<int64_t> truncatedLogs{0};
    std::atomic<int64_t> failedCheckpoints{0};
    std::atomic<int64_t> framesCopied{0};
    std::atomic<int64_t> commits{0};
    std::atomic<bool> checkpointDue{false};
    // Set by a commit that leaves the log over the limit and cleared by MaintainLog. While it is
    // set the background thread starts no new pass, leaving the log to the writer.
    std::atomic<bool> catchUpDue{false};
    std::atomic<int64_t> logFrames{0};  // in the log after the last commit
    std::atomic<int64_t> framesAtLastPass{0};
    std::mutex checkpointRun;  // held by whichever connection runs a checkpoint
    // This and limitFrames are set before the hook and the thread exist and do not change
    // afterwards, so they are read without a lock.
    int64_t wakeFrames = 0;
    int64_t limitFrames = 0;

    // Called by the commit hook on the committing thread, with the number of frames now in the
    // log. With limitFrames 1018 and wakeFrames 127, a commit at frame 300 after a pass at 200
    // wakes nobody, and one at 327 does. If the log then starts over and a commit reports 20, the
    // difference is negative and 20 counts as the new frames.
    void OnCommit(int frames) {
        ++commits;
        logFrames = frames;
        if (frames > limitFrames)
            catchUpDue = true;
        // A pass per wakeFrames new frames: back-to-back passes would sync the log file
        // under the writer's feet for every commit.
        int64_t since = frames - framesAtLastPass;
        if (since < 0)
            since = frames;  // the log started over
        // A wake already asked for and not yet taken up needs no second one.
        if (since < wakeFrames || checkpointDue)
            return;
        {
            // Set under the mutex, so the wake cannot fall between the thread's check and wait.
            std::lock_guard lock(checkpointMutex);
            checkpointDue = true;
        }
        checkpointWake.notify_one();
    }

    // Runs a checkpoint and counts it; false when it could not run now (another one is busy).
    bool Checkpoint(sqlite3* connection, int mode, int* logFrames, int* copied) {
        *logFrames = -1;
        *copied = -1;
        // Both counts start at -1, so a call that succeeds without reporting a log is told apart
        // from an empty log with 0 frames. The first counts as failed, the second as a good
        // checkpoint.
        int rc = sqlite3_wal_checkpoint_v2(connection, nullptr, mode, logFrames, copied);
        if (rc == SQLITE_BUSY)
            return false;
        if (rc != SQLITE_OK || *logFrames < 0 || *copied < 0) {
            ++failedCheckpoints;
            return false;
        }
        return true;
    }

    // Called once from Open, after the schema exists. Failing to get the second connection is no
    // error for the store: the hook is then not installed, catchUpDue stays false and MaintainLog
    // does nothing.
    void StartCheckpointer(const std::string& path, int64_t limitBytes) {
        if (sqlite3_open_v2(path.c_str(), &checkpointDb,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            FileLayer()) != SQLITE_OK) {
            // SQLite can hand out a handle even when opening fails, and it has to be closed too.
            sqlite3_close(checkpointDb);
            checkpointDb = nullptr;
            return;  // the main connection then checkpoints by itself
        }
        // The truncating checkpoint waits up to two seconds for other users of the database; a
        // passive one does not wait.
        sqlite3_busy_timeout(checkpointDb, 2000);
        // A connection that never read the database has no view of the log, and its
        // checkpoints copy nothing: read once before the first one.
        if (sqlite3_exec(checkpointDb, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            sqlite3_close(checkpointDb);
            checkpointDb = nullptr;
            return;
        }
        int64_t frameBytes = 4096 + 24;  // a page and its frame header
        sqlite3_stmt* pageSize = nullptr;
        // Falls back to 4096-byte pages when the size cannot be read. With those a frame is 4120
        // bytes, so a limit of 4 MiB (4194304 bytes) gives limitFrames 1018 and wakeFrames 127.
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK &&
            sqlite3_step(pageSize) == SQLITE_ROW)
            frameBytes = sqlite3_column_int64(pageSize, 0) + 24;
        sqlite3_finalize(pageSize);
        limitFrames = std::max<int64_t>(64, limitBytes / frameBytes);
        // The lower bounds of 64 and 16 frames keep a tiny limit from asking for a checkpoint
        // after nearly each commit.
        wakeFrames = std::max<int64_t>(16, limitFrames / 8);
        // The commit hook replaces the automatic checkpoint on the main connection.
        sqlite3_wal_hook(
            db,
            [](void* self, sqlite3*, const char*, int frames) {
                static_cast<Impl*>(self)->OnCommit(frames);
                return SQLITE_OK;
            },
            this);
        checkpointer = std::thread([this] { CheckpointLoop(); });
    }

    // Each turn ends with a stop, a wake from OnCommit or a 200 ms timeout. After one small
    // commit, the first timeout sees a new commit count and runs a passive pass, the second sees
    // no change and truncates the log, and later ones find nothing to do.
    void CheckpointLoop() {
        std::unique_lock lock(checkpointMutex);
        int copiedBefore = 0;
        int64_t commitsSeen = commits;
        // Starts as true, so a server that stays idle after Open runs no checkpoint at all.
        bool truncated = true;
        while (!stopping) {
            bool woken = checkpointWake.wait_for(lock, std::chrono::milliseconds(200), [this] {
                return stopping || checkpointDue.load();
            });
            // Cleared before the pass and not after it, so that commits made during the pass can
            // ask for another one.
            checkpointDue = false;
            if (stopping)
                break;
            bool quiet = !woken && commits == commitsSeen;
            commitsSeen = commits;
            if ((quiet && truncated) || catchUpDue)
                continue;  // nothing to do, or the writer is about to copy the rest itself
            // OnCommit takes this mutex to wake the thread, so holding it through a checkpoint
            // would stall the writer.
            lock.unlock();
            // Taken before the copying starts: frames committed during the pass then count towards
            // the next wake.
            framesAtLastPass = logFrames.load();
            {
                // Keeps this pass and the writer's own in MaintainLog from running together.
                std::lock_guard run(checkpointRun);
                int frames = 0;
                int copied = 0;
                if (quiet) {
                    // Nothing was written for a while: empty the file. A write that comes in
                    // now waits for this checkpoint, which has little or nothing left to copy.
                    if (Checkpoint(checkpointDb, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied)) {
                        ++truncatedLogs;
                        truncated = true;
                        copiedBefore = 0;
                    }
                } else if (Checkpoint(checkpointDb, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied)) {
                    ++passiveCheckpoints;
                    truncated = false;
                    // The counts start again from zero when the log starts over.
                    framesCopied += copied >= copiedBefore ? copied - copiedBefore : copied;
                    // The reported count covers the whole log and not just this pass: 300 and then
                    // 500 adds 200 to framesCopied. A drop from 500 to 40 means a new log, so all
                    // 40 are added.
                    copiedBefore = copied;
                }
            }
            lock.lock();
        }
    }

    // Works whether or not the thread was started, and a second call finds nothing left to do. It
    // is used by a failing Open and by the destructor.
    void StopCheckpointer() {
        {
            // Setting the flag under the mutex keeps the wake from falling between the thread's
            // check and its wait.
            std::lock_guard lock(checkpointMutex);
            stopping = true;
        }
        checkpointWake.notify_all();
        // The thread uses checkpointDb, so it must be gone before that connection is closed.
        if (checkpointer.joinable())
            checkpointer.join();
        if (checkpointDb)
            sqlite3_close(checkpointDb);
        checkpointDb = nullptr;
    }
};

PlayerStore::PlayerStore() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
PlayerStore::~PlayerStore() = default;

bool PlayerStore::Open(const std::string& dataDir, std::string* error, int64_t walLimitBytes) {
    std::string path = ":memory:";
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            if (error)
                *error = "cannot create the data folder " + dataDir + ": " + ec.message();
            return false;
        }
        // Before the database is touched, so a second server cannot reach the file while the first
        // one runs.
        if (!impl_->Lock(dataDir, error))
            return false;
        path = (std::filesystem::path(dataDir) / "devserver.sqlite").string();
    }
    // Undoes whatever has been done so far, in the same order as the destructor. No statement is
    // cached during Open, so the connection can be closed directly.
    auto fail = [&](std::string text) {
        if (error)
            *error = std::move(text);
        impl_->StopCheckpointer();
        if (impl_->db)
            sqlite3_close(impl_->db);
        impl_->db = nullptr;
        impl_->Unlock();
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &impl_->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        dataDir.empty() ? nullptr : FileLayer()) != SQLITE_OK) {
        return fail("cannot open " + path + ": " +
                    (impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory"));
    }
    try {
        sqlite3_busy_timeout(impl_->db, 5000);
        // In WAL mode with NORMAL, SQLite syncs at checkpoints and not at each commit. A power
        // loss may cost the latest commits but does not corrupt the database.
        impl_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // When the log wraps after a complete checkpoint, it shrinks back to this size.
        std::string limit = "PRAGMA journal_size_limit=" + std::to_string(walLimitBytes);
        impl_->Exec(limit.c_str());
        impl_->Exec(kSchema);
        impl_->Exec(kPacingSchema);
        if (!dataDir.empty()) {
            // A log left by a crash is copied and emptied before the first request.
            int logFrames = 0;
            int copied = 0;
            if (impl_->Checkpoint(impl_->db, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied))
                ++impl_->truncatedLogs;
            // Comes after the schema and the first checkpoint, so those run without the hook or a
            // second connection.
            impl_->StartCheckpointer(path, walLimitBytes);
        }
    } catch (const StoreError& e) {
        return fail(std::string("cannot prepare the database ") + path + ": " + e.what());
    }
    return true;
}

// IMMEDIATE takes the write lock now, so a transaction that reads first cannot fail later when it
// turns to writing.
void PlayerStore::Begin() {
    static const std::string sql = "BEGIN IMMEDIATE";
    impl_->Run(sql);
}

// The commit hook runs inside this call and may set catchUpDue, so the moment after it is the one
// for MaintainLog.
void PlayerStore::Commit() {
    static const std::string sql = "COMMIT";
    impl_->Run(sql);
}

// Marks a point inside the transaction, so that the work after it can be undone while earlier work
// stays. Without an open transaction, SAVEPOINT would start one itself.
void PlayerStore::Savepoint() {
    static const std::string sql = "SAVEPOINT request";
    impl_->Run(sql);
}

void PlayerStore::ReleaseSavepoint() {
    static const std::string sql = "RELEASE request";
    impl_->Run(sql);
}

// ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE removes it, so
// that the next Savepoint does not nest inside it.
void PlayerStore::RollbackToSavepoint() {
    static const std::string rollback = "ROLLBACK TO request";
    static const std::string release = "RELEASE request";
    impl_->Run(rollback);
    impl_->Run(release);
}

// SQLite turns autocommit off while a transaction is open, so this also notices one that SQLite
// has ended by itself after an error.
bool PlayerStore::InTransaction() const {
    return impl_->db && !sqlite3_get_autocommit(impl_->db);
}

// Does not throw and ignores the result, so it suits error paths. The check is needed because some
// errors, such as a full disk, can make SQLite roll back on its own, and a second ROLLBACK would
// fail.
void PlayerStore::Rollback() {
    if (impl_->db && !sqlite3_get_autocommit(impl_->db)) {
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::optional<PlayerRecord> PlayerStore::FindById(int64_t id) {
    static const std::string sql = Impl::SelectPlayer("WHERE id = ?");
    Impl::Use s(*impl_, sql);
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return Impl::ReadPlayer(s);
}

// The UNIQUE constraint on both columns allows one row at most and supplies the index for this
// search.
std::optional<PlayerRecord> PlayerStore::FindByDevice(std::string_view deviceUdid,
                                                      std::string_view gamePackage) {
    static const std::string sql = Impl::SelectPlayer("WHERE device_udid = ? AND game_package = ?");
    Impl::Use s(*impl_, sql);
    s.Bind(1, deviceUdid);
    s.Bind(2, gamePackage);
    if (!s.Step())
        return std::nullopt;
    return Impl::ReadPlayer(s);
}

// The caller chooses the id. The text has 33 marks, one for the id and 32 for the columns. An id
// or a device and package pair that is already stored makes Step throw. Pacing is not written
// here.
void PlayerStore::Insert(const PlayerRecord& player) {
    static const std::string sql = [] {
        std::string marks = "?";
        for (int i = 0; i < kPlayerColumnCount; ++i)
            marks += ", ?";
        return "INSERT INTO players (id, " + JoinColumns("") + ") VALUES (" + marks + ")";
    }();
    Impl::Use s(*impl_, sql);
    s.Bind(1, player.id);
    Impl::BindPlayer(s, player, 2, true);
    s.Step();
}

// The highest id plus one, or 1 for an empty table. Nothing is reserved: two calls without an
// Insert between them give the same number.
int64_t PlayerStore::NextPlayerId() {
    static const std::string sql = "SELECT COALESCE(MAX(id), 0) + 1 FROM players";
    Impl::Use s(*impl_, sql);
    s.Step();
    return s.Int(0);
}

void PlayerStore::Update(const PlayerRecord& player) {
    static const std::string sql =
        "UPDATE players SET " + JoinColumns(" = ?", kIdentityColumns) + " WHERE id = ?";
    Impl::Use s(*impl_, sql);
    Impl::BindPlayer(s, player, 1, false);
    // The 30 changeable columns take parameters 1 to 30, so the id in the WHERE clause is number
    // 31.
    s.Bind(kPlayerColumnCount - kIdentityColumns + 1, player.id);
    s.Step();
    // SQLite counts matched rows even when the values stay the same, so anything but 1 means that
    // no row has this id.
    if (sqlite3_changes(impl_->db) != 1)
        throw StoreError("player to update is missing");
}

// A player without a row gets the default pacing, whose day is -1, and no row is created.
PlayerPacing PlayerStore::LoadPacing(int64_t playerId) {
    static const std::string sql =
        "SELECT day, today, step_ready_ms, envelope_ready_ms, melon_credit FROM player_pacing "
        "WHERE player_id = ?";
    Impl::Use s(*impl_, sql);
    s.Bind(1, playerId);
    PlayerPacing pacing;
    if (!s.Step())
        return pacing;
    pacing.day = s.Int(0);
    // Split returns views, so the text needs a name that lives as long as counts; a temporary
    // would leave them dangling.
    const std::string countsText = s.Text(1);
    auto counts = Split(countsText, ',');
    // Tolerates a different number of paths: "5,0,2" fills the first three and leaves the other
    // five at 0, and surplus counts are dropped. New paths can therefore be added at the end of
    // PaidPath without touching stored rows.
    for (size_t i = 0; i < counts.size() && i < pacing.today.size(); ++i) {
        if (!counts[i].empty())
            pacing.today[i] = static_cast<int>(ParseNumber(counts[i]));
    }
    pacing.stepReadyMs = s.Int(2);
    pacing.envelopeReadyMs = s.Int(3);
    pacing.melonCredit = static_cast<int>(s.Int(4));
    return pacing;
}

// Inserts the row or overwrites all its values. The counts go out in PaidPath order, for example
// "3,0,1,0,0,0,0,2", so renumbering the enum would assign stored counts to other paths.
void PlayerStore::SavePacing(int64_t playerId, const PlayerPacing& pacing) {
    static const std::string sql =
        "INSERT INTO player_pacing (player_id, day, today, step_ready_ms, envelope_ready_ms, "
        "melon_credit) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET "
        "day = excluded.day, today = excluded.today, step_ready_ms = excluded.step_ready_ms, "
        "envelope_ready_ms = excluded.envelope_ready_ms, melon_credit = excluded.melon_credit";
    std::string today;
    for (size_t i = 0; i < pacing.today.size(); ++i) {
        if (i)
            today += ',';
        today += std::to_string(pacing.today[i]);
    }
    Impl::Use s(*impl_, sql);
    s.Bind(1, playerId);
    s.Bind(2, pacing.day);
    s.Bind(3, today);
    s.Bind(4, pacing.stepReadyMs);
    s.Bind(5, pacing.envelopeReadyMs);
    s.Bind(6, int64_t{pacing.melonCredit});
    s.Step();
}

// Writes the entry alone. The balance changes through Update, and the two belong in one
// transaction if Totals is to find them in agreement.
void PlayerStore::AddLedger(int64_t playerId, Currency currency, int64_t amount,
                            std::string_view reason, int64_t timeMs) {
    static const std::string sql =
        "INSERT INTO ledger (player_id, currency, amount, reason, time_ms) VALUES (?, ?, ?, ?, ?)";
    Impl::Use s(*impl_, sql);
    s.Bind(1, playerId);
    s.Bind(2, static_cast<int64_t>(currency));
    s.Bind(3, amount);
    s.Bind(4, reason);
    s.Bind(5, timeMs);
    s.Step();
}

// Appends a row and leaves the player's balance as it is.
void PlayerStore::AddWithdrawal(int64_t playerId, int64_t amountMinor, int cashOptionId,
                                int64_t timeMs) {
    static const std::string sql =
        "INSERT INTO withdrawals (player_id, amount_minor, cash_option, time_ms) "
        "VALUES (?, ?, ?, ?)";
    Impl::Use s(*impl_, sql);
    s.Bind(1, playerId);
    s.Bind(2, amountMinor);
    s.Bind(3, int64_t{cashOptionId});
    s.Bind(4, timeMs);
    s.Step();
}

void PlayerStore::AddReport(const ReceivedReport& report) {
    // Stored as an array of [name, value] pairs and not as an object, which keeps the order and
    // repeated names.
    json headers = json::array();
    for (const auto& [name, value] : report.headers)
        headers.push_back({name, value});
    static const std::string sql =
        "INSERT INTO reports (path, method, query, headers, body, time_ms) "
        "VALUES (?, ?, ?, ?, ?, ?)";
    Impl::Use s(*impl_, sql);
    s.Bind(1, report.path);
    s.Bind(2, report.method);
    s.Bind(3, report.query);
    // Header bytes that are not valid UTF-8 become replacement characters; by default dump would
    // throw and the report would be lost.
    s.Bind(4, headers.dump(-1, ' ', false, json::error_handler_t::replace));
    s.BindBlob(5, report.body);
    s.Bind(6, report.timeMs);
    s.Step();
}

// An empty path returns the reports of all paths. They come in the order of storing, by id and not
// by time_ms, and are loaded into memory together.
std::vector<ReceivedReport> PlayerStore::Reports(std::string_view path) {
    static const std::string all =
        "SELECT path, method, query, headers, body, time_ms FROM reports ORDER BY id";
    static const std::string one =
        "SELECT path, method, query, headers, body, time_ms FROM reports WHERE path = ? "
        "ORDER BY id";
    Impl::Use s(*impl_, path.empty() ? all : one);
    if (!path.empty())
        s.Bind(1, path);
    std::vector<ReceivedReport> reports;
    while (s.Step()) {
        ReceivedReport r;
        r.path = s.Text(0);
        r.method = s.Text(1);
        r.query = s.Text(2);
        auto parsedHeaders = engine::JsonLimits::Parse<json>(s.Text(3));
        // Headers that cannot be parsed become null and are skipped below, so the report still
        // comes back, with an empty header list.
        const json headers = parsedHeaders ? std::move(*parsedHeaders) : json();
        if (headers.is_array()) {
            for (const auto& pair : headers) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() &&
                    pair[1].is_string()) {
                    r.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
                }
            }
        }
        r.body = s.Text(4);
        r.timeMs = s.Int(5);
        reports.push_back(std::move(r));
    }
    return reports;
}

// The sum covers body, headers and query, and leaves out path, method and SQLite's own overhead.
// An empty table gives 0 for all three values, so oldestTimeMs means something only when count is
// above 0.
ReportUsage PlayerStore::StoredReports() {
    static const std::string sql =
        "SELECT COUNT(*), COALESCE(SUM(LENGTH(body) + LENGTH(headers) + LENGTH(query)), 0), "
        "COALESCE(MIN(time_ms), 0) FROM reports";
    Impl::Use s(*impl_, sql);
    ReportUsage usage;
    if (s.Step()) {
        usage.count = s.Int(0);
        usage.bytes = s.Int(1);
        usage.oldestTimeMs = s.Int(2);
    }
    return usage;
}

// A report stored at exactly timeMs stays. The reports_time index spares a scan of the whole
// table.
void PlayerStore::DeleteReportsBefore(int64_t timeMs) {
    static const std::string sql = "DELETE FROM reports WHERE time_ms < ?";
    Impl::Use s(*impl_, sql);
    s.Bind(1, timeMs);
    s.Step();
}

// Oldest means the lowest id. A count above the number of rows deletes them all, and so would a
// negative one, because SQLite takes a negative LIMIT as no limit.
void PlayerStore::DeleteOldestReports(int64_t count) {
    static const std::string sql =
        "DELETE FROM reports WHERE id IN (SELECT id FROM reports ORDER BY id LIMIT ?)";
    Impl::Use s(*impl_, sql);
    s.Bind(1, count);
    s.Step();
}

// A seal already stored is ignored without an error, and the caller is not told. pruneBeforeMs
// takes effect on one call in 256; the counter lives in memory and starts again at 0 with each
// store, so old rows may stay a while longer.
void PlayerStore::AddSeenSeal(int64_t timestampMs, std::string_view digest, int64_t pruneBeforeMs) {
    static const std::string insert =
        "INSERT OR IGNORE INTO seen_seals (timestamp_ms, digest) VALUES (?, ?)";
    {
        Impl::Use s(*impl_, insert);
        s.Bind(1, timestampMs);
        s.BindBlob(2, digest);
        s.Step();
    }
    if (++impl_->sealsSincePrune < kSealsPerPrune)
        return;
    impl_->sealsSincePrune = 0;
    static const std::string prune = "DELETE FROM seen_seals WHERE timestamp_ms < ?";
    Impl::Use s(*impl_, prune);
    s.Bind(1, pruneBeforeMs);
    s.Step();
}

// Includes seals at exactly sinceMs. Rows waiting for the next prune are filtered out here if they
// are older.
std::vector<SeenSeal> PlayerStore::SeenSeals(int64_t sinceMs) {
    static const std::string sql =
        "SELECT timestamp_ms, digest FROM seen_seals WHERE timestamp_ms >= ? ORDER BY timestamp_ms";
    Impl::Use s(*impl_, sql);
    s.Bind(1, sinceMs);
    std::vector<SeenSeal> seals;
    while (s.Step())
        seals.push_back({s.Int(0), s.Text(1)});
    return seals;
}

// To be called between transactions, since SQLite refuses a checkpoint on a connection with one
// open; that would count as failed and leave catchUpDue set for another try. It returns at once
// unless a commit has found the log over its limit.
void PlayerStore::MaintainLog() {
    if (!impl_->catchUpDue || !impl_->db)
        return;
    int logFrames = 0;
    int copied = 0;
    // Past twice the limit the background cannot keep up: wait for its pass to end (no write
    // can come in meanwhile) rather than let the log grow on.
    std::unique_lock run(impl_->checkpointRun, std::defer_lock);
    // With a limit of 1018 frames, a log of up to 2036 just tries the lock, and a longer one makes
    // the writer wait.
    if (impl_->logFrames > 2 * impl_->limitFrames)
        run.lock();
    else if (!run.try_lock())
        return;  // the background connection is still copying: again after the next commit
    if (!impl_->Checkpoint(impl_->db, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied))
        return;
    // Cleared even if some frames could not be copied; the next commit over the limit sets it
    // again.
    impl_->catchUpDue = false;
    if (copied == logFrames)
        ++impl_->restartedLogs;  // the next transaction starts the log over
}

// The counters are atomic and read one after another, so the set may mix slightly different
// moments while the background thread works.
PlayerStore::CheckpointStats PlayerStore::checkpointStats() const {
    CheckpointStats stats;
    stats.passive = impl_->passiveCheckpoints;
    stats.restarted = impl_->restartedLogs;
    stats.truncated = impl_->truncatedLogs;
    stats.failed = impl_->failedCheckpoints;
    stats.framesCopied = impl_->framesCopied;
    return stats;
}

// Sums up the ledger, the balances and the withdrawals side by side, so that they can be compared.
// It reads whole tables, so its cost grows with them.
LedgerTotals PlayerStore::Totals() {
    LedgerTotals totals;
    {
        static const std::string sql =
            "SELECT currency, SUM(amount), COUNT(*) FROM ledger GROUP BY currency";
        Impl::Use s(*impl_, sql);
        while (s.Step()) {
            int64_t sum = s.Int(1);
            totals.ledgerEntries += s.Int(2);
            // These are the Currency numbers that AddLedger stored. An entry with another number
            // counts in ledgerEntries but adds to no sum.
            switch (s.Int(0)) {
                case 0:
                    totals.ledgerMoneyMinor = sum;
                    break;
                case 1:
                    totals.ledgerMelon = sum;
                    break;
                case 2:
                    totals.ledgerThirdMinor = sum;
                    break;
                default:
                    break;
            }
        }
    }
    {
        // SUM over no rows is NULL, which COALESCE turns into 0 for an empty table.
        static const std::string sql =
            "SELECT COUNT(*), COALESCE(SUM(money_minor), 0), COALESCE(SUM(melon), 0), "
            "COALESCE(SUM(third_minor), 0) FROM players";
        Impl::Use s(*impl_, sql);
        if (s.Step()) {
            totals.players = s.Int(0);
            totals.balanceMoneyMinor = s.Int(1);
            totals.balanceMelon = s.Int(2);
            totals.balanceThirdMinor = s.Int(3);
        }
    }
    {
        static const std::string sql = "SELECT COALESCE(SUM(amount_minor), 0) FROM withdrawals";
        Impl::Use s(*impl_, sql);
        if (s.Step())
            totals.withdrawnMoneyMinor = s.Int(0);
    }
    return totals;
}

}  // namespace devserver
