#include "DevServer/PlayerStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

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
constexpr int kPlayerColumnCount = sizeof(kPlayerColumns) / sizeof(kPlayerColumns[0]);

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
CREATE INDEX IF NOT EXISTS ledger_player ON ledger (player_id);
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
)sql";

std::string ScratchToText(const std::vector<ScratchState>& groups) {
    json list = json::array();
    for (const auto& g : groups) {
        list.push_back({{"free", g.freeCards},
                        {"restoreAtMs", g.restoreAtMs},
                        {"adLeft", g.adRestoresLeft},
                        {"dealt", g.dealt},
                        {"cardType", g.cardType},
                        {"bonusType", g.bonusType},
                        {"bonusMinor", g.bonusMinor},
                        {"icons", g.icons}});
    }
    return list.dump();
}

std::vector<ScratchState> ScratchFromText(std::string_view text) {
    std::vector<ScratchState> groups;
    auto list = json::parse(text, nullptr, false);
    if (!list.is_array())
        throw StoreError("stored scratch state is not a list");
    try {
        for (const auto& item : list) {
            ScratchState g;
            g.freeCards = item.at("free").get<int>();
            g.restoreAtMs = item.at("restoreAtMs").get<int64_t>();
            g.adRestoresLeft = item.at("adLeft").get<int>();
            g.dealt = item.at("dealt").get<bool>();
            g.cardType = item.at("cardType").get<int>();
            g.bonusType = item.at("bonusType").get<int>();
            g.bonusMinor = item.at("bonusMinor").get<int64_t>();
            g.icons = item.at("icons").get<std::vector<int>>();
            groups.push_back(std::move(g));
        }
    } catch (const json::exception& e) {
        throw StoreError(std::string("stored scratch state is damaged: ") + e.what());
    }
    return groups;
}

std::string JoinColumns(const char* separatorSuffix) {
    std::string out;
    for (int i = 0; i < kPlayerColumnCount; ++i) {
        if (i)
            out += ", ";
        out += kPlayerColumns[i];
        out += separatorSuffix;
    }
    return out;
}

}  // namespace

struct PlayerStore::Impl {
    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;

    ~Impl() {
        for (auto& [sql, stmt] : statements)
            sqlite3_finalize(stmt);
        if (db)
            sqlite3_close(db);
    }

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
        ~Use() {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
        sqlite3_stmt* get() const { return stmt_; }
        void Bind(int index, int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
        void Bind(int index, std::string_view text) {
            Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT));
        }
        void BindBlob(int index, std::string_view bytes) {
            Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                    SQLITE_TRANSIENT));
        }
        bool Step() {
            int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_ROW)
                return true;
            if (rc == SQLITE_DONE)
                return false;
            impl_.Fail("statement failed");
        }
        int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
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

    static void BindPlayer(Use& s, const PlayerRecord& p) {
        int i = 1;
        s.Bind(i++, p.deviceUdid);
        s.Bind(i++, p.gamePackage);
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

    std::string selectPlayer = "SELECT id, " + JoinColumns("") + " FROM players ";
};

PlayerStore::PlayerStore() : impl_(std::make_unique<Impl>()) {}
PlayerStore::~PlayerStore() = default;

bool PlayerStore::Open(const std::string& dataDir, std::string* error) {
    std::string path = ":memory:";
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            if (error)
                *error = "cannot create the data folder " + dataDir + ": " + ec.message();
            return false;
        }
        path = (std::filesystem::path(dataDir) / "devserver.sqlite").string();
    }
    if (sqlite3_open_v2(path.c_str(), &impl_->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) {
            *error = "cannot open " + path + ": " +
                     (impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory");
        }
        return false;
    }
    try {
        sqlite3_busy_timeout(impl_->db, 5000);
        impl_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        impl_->Exec(kSchema);
    } catch (const StoreError& e) {
        if (error)
            *error = std::string("cannot prepare the database ") + path + ": " + e.what();
        return false;
    }
    return true;
}

void PlayerStore::Begin() {
    impl_->Exec("BEGIN IMMEDIATE");
}
void PlayerStore::Commit() {
    impl_->Exec("COMMIT");
}
void PlayerStore::Rollback() {
    if (impl_->db && !sqlite3_get_autocommit(impl_->db)) {
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::optional<PlayerRecord> PlayerStore::FindById(int64_t id) {
    Impl::Use s(*impl_, impl_->selectPlayer + "WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return Impl::ReadPlayer(s);
}

std::optional<PlayerRecord> PlayerStore::FindByDevice(std::string_view deviceUdid,
                                                      std::string_view gamePackage) {
    Impl::Use s(*impl_, impl_->selectPlayer + "WHERE device_udid = ? AND game_package = ?");
    s.Bind(1, deviceUdid);
    s.Bind(2, gamePackage);
    if (!s.Step())
        return std::nullopt;
    return Impl::ReadPlayer(s);
}

int64_t PlayerStore::Insert(const PlayerRecord& player) {
    std::string marks;
    for (int i = 0; i < kPlayerColumnCount; ++i)
        marks += i ? ", ?" : "?";
    Impl::Use s(*impl_, "INSERT INTO players (" + JoinColumns("") + ") VALUES (" + marks + ")");
    Impl::BindPlayer(s, player);
    s.Step();
    return sqlite3_last_insert_rowid(impl_->db);
}

void PlayerStore::Update(const PlayerRecord& player) {
    Impl::Use s(*impl_, "UPDATE players SET " + JoinColumns(" = ?") + " WHERE id = ?");
    Impl::BindPlayer(s, player);
    s.Bind(kPlayerColumnCount + 1, player.id);
    s.Step();
    if (sqlite3_changes(impl_->db) != 1)
        throw StoreError("player to update is missing");
}

void PlayerStore::AddLedger(int64_t playerId, Currency currency, int64_t amount,
                            std::string_view reason, int64_t timeMs) {
    Impl::Use s(*impl_,
                "INSERT INTO ledger (player_id, currency, amount, reason, time_ms) "
                "VALUES (?, ?, ?, ?, ?)");
    s.Bind(1, playerId);
    s.Bind(2, static_cast<int64_t>(currency));
    s.Bind(3, amount);
    s.Bind(4, reason);
    s.Bind(5, timeMs);
    s.Step();
}

void PlayerStore::AddWithdrawal(int64_t playerId, int64_t amountMinor, int cashOptionId,
                                int64_t timeMs) {
    Impl::Use s(*impl_,
                "INSERT INTO withdrawals (player_id, amount_minor, cash_option, time_ms) "
                "VALUES (?, ?, ?, ?)");
    s.Bind(1, playerId);
    s.Bind(2, amountMinor);
    s.Bind(3, int64_t{cashOptionId});
    s.Bind(4, timeMs);
    s.Step();
}

void PlayerStore::AddReport(const ReceivedReport& report) {
    json headers = json::array();
    for (const auto& [name, value] : report.headers)
        headers.push_back({name, value});
    Impl::Use s(*impl_,
                "INSERT INTO reports (path, method, query, headers, body, time_ms) "
                "VALUES (?, ?, ?, ?, ?, ?)");
    s.Bind(1, report.path);
    s.Bind(2, report.method);
    s.Bind(3, report.query);
    s.Bind(4, headers.dump(-1, ' ', false, json::error_handler_t::replace));
    s.BindBlob(5, report.body);
    s.Bind(6, report.timeMs);
    s.Step();
}

std::vector<ReceivedReport> PlayerStore::Reports(std::string_view path) {
    std::string sql = "SELECT path, method, query, headers, body, time_ms FROM reports ";
    if (!path.empty())
        sql += "WHERE path = ? ";
    sql += "ORDER BY id";
    Impl::Use s(*impl_, sql);
    if (!path.empty())
        s.Bind(1, path);
    std::vector<ReceivedReport> reports;
    while (s.Step()) {
        ReceivedReport r;
        r.path = s.Text(0);
        r.method = s.Text(1);
        r.query = s.Text(2);
        auto headers = json::parse(s.Text(3), nullptr, false);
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

LedgerTotals PlayerStore::Totals() {
    LedgerTotals totals;
    {
        Impl::Use s(*impl_, "SELECT currency, SUM(amount), COUNT(*) FROM ledger GROUP BY currency");
        while (s.Step()) {
            int64_t sum = s.Int(1);
            totals.ledgerEntries += s.Int(2);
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
        Impl::Use s(*impl_,
                    "SELECT COUNT(*), COALESCE(SUM(money_minor), 0), COALESCE(SUM(melon), 0), "
                    "COALESCE(SUM(third_minor), 0) FROM players");
        if (s.Step()) {
            totals.players = s.Int(0);
            totals.balanceMoneyMinor = s.Int(1);
            totals.balanceMelon = s.Int(2);
            totals.balanceThirdMinor = s.Int(3);
        }
    }
    {
        Impl::Use s(*impl_, "SELECT COALESCE(SUM(amount_minor), 0) FROM withdrawals");
        if (s.Step())
            totals.withdrawnMoneyMinor = s.Int(0);
    }
    return totals;
}

}  // namespace devserver
