// The reward server's SQLite database: players, the ledger of every credit and debit,
// withdrawals and the reports that arrived. One connection; the caller serialises access
// and groups the writes of several requests into one transaction, each in its own
// savepoint (see RewardService). Checkpoints run on a background connection. Failures throw
// StoreError. Balances carry CHECK constraints, so a bug can never store a negative one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer/HttpExchange.h"
#include "DevServer/PlayerRecord.h"

namespace devserver {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Currency { Money = 0, Melon = 1, ThirdCoin = 2 };

// Sums over the ledger and over the players' balances; they agree when nothing was lost.
struct LedgerTotals {
    int64_t ledgerMoneyMinor = 0;
    int64_t ledgerMelon = 0;
    int64_t ledgerThirdMinor = 0;
    int64_t balanceMoneyMinor = 0;
    int64_t balanceMelon = 0;
    int64_t balanceThirdMinor = 0;
    int64_t withdrawnMoneyMinor = 0;
    int64_t players = 0;
    int64_t ledgerEntries = 0;
};

struct ReceivedReport {
    std::string path;
    std::string method;
    std::string query;
    HeaderList headers;
    std::string body;
    int64_t timeMs = 0;
};

struct ReportUsage {
    int64_t count = 0;
    int64_t bytes = 0;         // bodies, headers and queries
    int64_t oldestTimeMs = 0;  // 0 when there are none
};

// A sealed request already accepted: its timestamp and ReplayGuard::Digest of its body.
struct SeenSeal {
    int64_t timestampMs = 0;
    std::string digest;
};

class PlayerStore {
  public:
    PlayerStore();
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Opens (creating when needed) "<dataDir>/devserver.sqlite"; an empty dataDir keeps the
    // database in memory. The folder is locked for as long as the store is open: a second
    // store (another server, in this process or another) on the same folder fails to open.
    // A background connection checkpoints the write-ahead log; once the log holds more than
    // walLimitBytes the writer finishes the checkpoint and the log starts over in the same
    // file (see MaintainLog), and the file is emptied at start-up and whenever writes pause.
    bool Open(const std::string& dataDir, std::string* error,
              int64_t walLimitBytes = 32 * 1024 * 1024);

    void Begin();
    void Commit();
    void Rollback();  // never throws
    bool InTransaction() const;
    // Copies what the background checkpoints left in an over-long write-ahead log, so that the
    // next transaction starts the log over; called by the writer between two transactions,
    // does nothing when the log is short, never throws.
    void MaintainLog();
    // One request inside a larger transaction: undone alone when it is refused.
    void Savepoint();
    void ReleaseSavepoint();
    void RollbackToSavepoint();

    std::optional<PlayerRecord> FindById(int64_t id);
    std::optional<PlayerRecord> FindByDevice(std::string_view deviceUdid,
                                             std::string_view gamePackage);
    void Insert(const PlayerRecord& player);  // with its id (see NextPlayerId)
    int64_t NextPlayerId();
    // Everything but the device and package, which a player keeps for life.
    void Update(const PlayerRecord& player);

    // The pace and daily counts of a player: a default record when none was stored.
    PlayerPacing LoadPacing(int64_t playerId);
    void SavePacing(int64_t playerId, const PlayerPacing& pacing);

    void AddLedger(int64_t playerId, Currency currency, int64_t amount, std::string_view reason,
                   int64_t timeMs);
    void AddWithdrawal(int64_t playerId, int64_t amountMinor, int cashOptionId, int64_t timeMs);
    void AddReport(const ReceivedReport& report);
    // Remembers a seal; now and then forgets those with a timestamp before pruneBeforeMs.
    void AddSeenSeal(int64_t timestampMs, std::string_view digest, int64_t pruneBeforeMs);
    std::vector<SeenSeal> SeenSeals(int64_t sinceMs);

    // Reports in arrival order; an empty path gives all of them.
    std::vector<ReceivedReport> Reports(std::string_view path);
    // What the stored reports hold, and ways to drop the oldest.
    ReportUsage StoredReports();
    void DeleteReportsBefore(int64_t timeMs);
    void DeleteOldestReports(int64_t count);
    LedgerTotals Totals();

    // What the background checkpoints did so far.
    struct CheckpointStats {
        int64_t passive = 0;       // background passive checkpoints run
        int64_t restarted = 0;     // catch-ups after which the log started over
        int64_t truncated = 0;     // checkpoints that emptied the log file (at start, when quiet)
        int64_t failed = 0;        // checkpoints that returned an error
        int64_t framesCopied = 0;  // log frames copied into the database
    };
    CheckpointStats checkpointStats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
