/*
 * Turns one game message into a reply and a set of database writes. Handle parses the body and
 * starts a Session, whose Dispatch picks the operation and holds the player's lock while it works
 * on a copy of the player's record. Changes gather in a WorkSet, which is committed before the
 * reply text is handed back; an operation that throws Refusal or Tip drops both the copy and the
 * pending writes. Reports use the same store and database lock but involve no session. Open has to
 * succeed first, as it loads the next player id and the report totals.
 */
#include "DevServer/RewardService.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>

#include "DevServer/GroupCommit.h"
#include "DevServer/RateLimiter.h"
#include "DevServer/RewardCatalog.h"
#include "DevServer/RewardPacer.h"
#include "Engine/Json/JsonLimits.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
constexpr size_t kMaxTextLength = 2048;

// Thrown inside a message operation: the transaction is rolled back and the request refused.
struct Refusal {
    // An HTTP status: 400 for a malformed field, 403 for a login that is missing or not this
    // device's, 409 for a clash with the stored state, 429 for a rate limit.
    int status;
    std::string text;
};
// Thrown inside a message operation: rolled back, answered with a "TIPS:" reply.
struct Tip {
    std::string text;
};

// Marked noreturn because callers rely on it: Owned, for one, dereferences the loaded player right
// after a refusal for a missing one.
[[noreturn]] void Refuse(int status, std::string text) {
    throw Refusal{status, std::move(text)};
}

// Typed reads of request fields; a missing field keeps its default, a wrong type refuses.
class Fields {
  public:
    // Keeps a reference, so the parsed document must outlive this object; Handle declares the
    // document first for that reason.
    explicit Fields(const Json& object) : object_(object) {}

    bool Has(const char* name) const { return object_.contains(name); }

    int64_t Long(const char* name) const {
        auto it = object_.find(name);
        // An explicit null counts as missing and reads as 0, although Has reports the key as
        // present.
        if (it == object_.end() || it->is_null())
            return 0;
        if (!it->is_number_integer())
            Refuse(400, std::string("field ") + name + " is not an integer");
        // Large positive numbers are held unsigned by the JSON library; without this test, 2^63
        // and above would turn negative in the conversion below.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT64_MAX}) {
            Refuse(400, std::string("field ") + name + " is out of range");
        }
        return it->get<int64_t>();
    }

    int Int(const char* name) const {
        int64_t v = Long(name);
        if (v < INT_MIN || v > INT_MAX)
            Refuse(400, std::string("field ") + name + " is out of range");
        return static_cast<int>(v);
    }

    std::string Text(const char* name) const {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null())
            return {};
        if (!it->is_string())
            Refuse(400, std::string("field ") + name + " is not a text");
        const auto& text = it->get_ref<const std::string&>();
        // The limit is in bytes of UTF-8, not in characters.
        if (text.size() > kMaxTextLength)
            Refuse(400, std::string("field ") + name + " is too long");
        return text;
    }

  private:
    const Json& object_;
};

std::string FormatMinor(int64_t minor) {
    char buffer[32];
    // Splits hundredths into whole and fraction, padding the fraction to two digits: 1205 gives
    // "12.05". Expects a non-negative amount, since the remainder would carry a sign of its own.
    std::snprintf(buffer, sizeof buffer, "%" PRId64 ".%02" PRId64, minor / 100, minor % 100);
    return buffer;
}

double MinorToFloat(int64_t minor) {
    return static_cast<double>(minor) / 100.0;
}

int ClampInt(int64_t v) {
    // Saturates instead of wrapping, for reply fields sent as 32-bit numbers: a balance of
    // 3000000000 is shown as 2147483647 while the stored value stays whole.
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// The JSON parser keeps the last of two equal keys; a body that says two things about one
// field is refused instead of read one way here and another way elsewhere.
Json ParseWithoutRepeatedKeys(std::string_view text, std::string* repeatedKey) {
    // A stack with one key set per open object, so the same key may occur in a parent and its
    // child, or in two siblings, without counting as repeated.
    std::vector<std::set<std::string>> open;  // keys of each object being read
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !open.empty()) {
            open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty() && repeatedKey->empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!open.back().insert(key).second)
                *repeatedKey = key;
        }
        // Returning true keeps the element; the callback just observes and filters nothing out of
        // the result.
        return true;
    };
    // With exceptions off, malformed text gives a discarded value that the caller has to test for.
    return Json::parse(text, watch, false);
}

const ScratchGroup& GroupOf(int groupId) {
    const auto& groups = RewardCatalog::ScratchGroups();
    if (groupId < 1 || groupId > static_cast<int>(groups.size())) {
        Refuse(400, "unknown scratch group " + std::to_string(groupId));
    }
    // Ids start at 1 and follow the table's order, so group 1 is entry 0. Callers reuse the same
    // id minus one to index the player's scratch states.
    return groups[static_cast<size_t>(groupId - 1)];
}

}  // namespace

namespace {

struct LedgerRow {
    Currency currency;
    // Positive for a credit, negative for a debit. Money and partner coins are in hundredths,
    // melon in whole pieces.
    int64_t amount;
    std::string reason;
    int64_t timeMs;
};

struct WithdrawalRow {
    int64_t amountMinor;
    // Stays 0 when no cash option matches the amount withdrawn.
    int cashOptionId;
    int64_t timeMs;
};

// Everything one request writes; stored together or not at all.
struct WorkSet {
    bool hasPlayer = false;
    bool isNew = false;
    // Set by Session::Pace. Pacing is stored by a call of its own, so requests that counted no
    // paced use skip that write.
    bool pacingChanged = false;
    PlayerRecord player;
    std::vector<LedgerRow> ledger;
    std::vector<WithdrawalRow> withdrawals;
    // The request's seal, remembered with its writes so that a replay after a restart is seen.
    std::string sealDigest;
    int64_t sealTimestampMs = 0;

    void Put(const PlayerRecord& p) {
        player = p;
        hasPlayer = true;
    }
    bool Empty() const {
        // A seal alone makes the set worth writing, which StoreSeal depends on. The two flags are
        // left out because they mean nothing without a player.
        return !hasPlayer && ledger.empty() && withdrawals.empty() && sealDigest.empty();
    }
};

std::string DeviceKey(std::string_view deviceUdid, std::string_view gamePackage) {
    // The separator keeps the pair unambiguous: "ab" with "c" and "a" with "bc" would otherwise
    // share one key.
    std::string key(deviceUdid);
    key += '\n';
    key += gamePackage;
    return key;
}

}  // namespace

// Shared state. Players are cached in memory once read (the database stays the record);
// requests of different players run in parallel, those of one player one after another
// (a lock per stripe of player ids), and their writes are committed in groups by whichever
// request finds the writer idle. No reply leaves before its writes are committed.
struct RewardService::Impl {
    // The rate limiters are built from the member `limits`, which works because it is declared
    // before them; keep that order. An unknown default country becomes 0, and a seed of 0 asks the
    // system for a random one, while any other seed makes the draws repeatable for the same order
    // of requests.
    explicit Impl(const ServerOptions& options)
        : defaultCountry(RewardCatalog::IsCountry(options.defaultCountry) ? options.defaultCountry
                                                                          : 0),
          limits(options.limits),
          pacer(options.limits),
          playerRate(limits.messagesPerPlayerPerMinute, kMinuteMs, limits.messagePlayerBurst),
          newPlayersByAddress(limits.newPlayersPerAddressPerHour, kHourMs,
                              limits.newPlayersPerAddressPerHour),
          sealWindowMs(options.timestampWindowMs),
          walLimitBytes(options.walLimitBytes),
          rng(options.seed ? options.seed : std::random_device{}()) {}

    static constexpr int64_t kMinuteMs = 60 * 1000;
    static constexpr int64_t kHourMs = 60 * kMinuteMs;

    const int defaultCountry;
    const ServerLimits limits;
    const RewardPacer pacer;
    RateLimiter playerRate;
    RateLimiter newPlayersByAddress;
    const int64_t sealWindowMs;
    const int64_t walLimitBytes;

    std::mutex rngMutex;
    std::mt19937_64 rng;
    // Both ends are included. The lock is needed because requests of different players draw from
    // the one generator in parallel.
    int64_t Uniform(int64_t low, int64_t high) {
        std::lock_guard lock(rngMutex);
        return std::uniform_int_distribution<int64_t>(low, high)(rng);
    }
    // Seeds a private generator for a caller that needs many draws, so the shared lock is taken
    // once instead of per draw.
    uint64_t NextSeed() {
        std::lock_guard lock(rngMutex);
        return rng();
    }

    std::mutex dbMutex;  // guards every use of the store
    // Must stay declared above `writer`, which is constructed from it and is destroyed before it.
    PlayerStore store;
    ReportUsage reports;  // guarded by dbMutex

    // Drops the oldest reports past the retention time, count or size. Each pass goes an
    // eighth below the bound, so that the stored reports are counted again only now and then.
    void TrimReports(int64_t now) {
        const int64_t keepMs = limits.reportRetentionMs;
        const int64_t maxCount = limits.maxStoredReports;
        const int64_t maxBytes = limits.maxStoredReportBytes;
        bool trimmed = false;
        // The cut lies later than the bound: with 8 days kept, a report older than 8 days triggers
        // removal of those older than 7. A bound of zero or less switches that rule off, here and
        // for count and size below.
        if (keepMs > 0 && reports.count > 0 && reports.oldestTimeMs < now - keepMs) {
            store.DeleteReportsBefore(now - keepMs + keepMs / 8);
            trimmed = true;
        }
        if (maxCount > 0 && reports.count > maxCount) {
            // With a bound of 800 and 801 stored, 1 + 100 rows go and 700 remain, which leaves
            // room for 100 more before the next pass.
            store.DeleteOldestReports(reports.count - maxCount + maxCount / 8);
            trimmed = true;
        }
        if (trimmed)
            reports = store.StoredReports();
        for (int pass = 0; maxBytes > 0 && reports.bytes > maxBytes && pass < 64; ++pass) {
            // Sizes differ; drop a share of the rows in proportion to the excess.
            int64_t excess = reports.bytes - maxBytes + maxBytes / 8;
            // For 100 reports of 1000 bytes in total and a bound of 800, the excess is 200 + 100 =
            // 300, so 30 rows go. At least one row is dropped per pass, and the loop ends after 64
            // passes even if the size is still above the bound.
            int64_t rows = std::max<int64_t>(1, reports.count * excess / reports.bytes);
            store.DeleteOldestReports(rows);
            reports = store.StoredReports();
        }
    }

    std::mutex cacheMutex;
    // Holds whole records, pacing included, and hands out copies. Entries are added or replaced
    // but not evicted, so the map grows with the number of players seen since the start.
    std::unordered_map<int64_t, PlayerRecord> cache;
    std::unordered_map<std::string, int64_t> deviceIndex;

    std::mutex identityMutex;  // logins
    // Taken by Login before the write is committed; if that write fails, the number is left unused
    // and the next player gets the following one.
    int64_t nextPlayerId = 1;  // guarded by identityMutex

    static constexpr size_t kStripes = 64;
    std::array<std::mutex, kStripes> stripes;
    std::mutex& StripeOf(int64_t playerId) {
        // The id comes from the client and may be negative; the unsigned cast keeps the index in
        // range, as -1 gives stripe 63. Ids 5 and 69 share stripe 5, which costs some waiting but
        // does no harm.
        return stripes[static_cast<size_t>(static_cast<uint64_t>(playerId) % kStripes)];
    }

    // Shares the store and its mutex with the direct reads, so group commits and reads exclude
    // each other.
    GroupCommit writer{store, dbMutex};

    std::optional<PlayerRecord> LoadPlayer(int64_t id) {
        {
            // The cache lock is released before the database lock is taken, so the two are not
            // nested here and a slow read does not hold up cache hits.
            std::lock_guard lock(cacheMutex);
            auto it = cache.find(id);
            if (it != cache.end())
                return it->second;
        }
        std::optional<PlayerRecord> p;
        {
            std::lock_guard lock(dbMutex);
            p = store.FindById(id);
            if (p)
                p->pacing = store.LoadPacing(id);
        }
        if (p) {
            std::lock_guard lock(cacheMutex);
            // emplace leaves an existing entry alone. If another request has stored a newer record
            // since the read above, this older one must not replace it.
            cache.emplace(id, *p);
            deviceIndex.emplace(DeviceKey(p->deviceUdid, p->gamePackage), id);
        }
        return p;
    }

    // The player of a device (the caller holds identityMutex).
    std::optional<int64_t> FindDevice(std::string_view deviceUdid, std::string_view gamePackage) {
        std::string key = DeviceKey(deviceUdid, gamePackage);
        {
            std::lock_guard lock(cacheMutex);
            auto it = deviceIndex.find(key);
            if (it != deviceIndex.end())
                return it->second;
        }
        // On a miss the whole record is loaded and cached, although just the id is returned,
        // because Login loads that player next.
        std::optional<PlayerRecord> p;
        {
            std::lock_guard lock(dbMutex);
            p = store.FindByDevice(deviceUdid, gamePackage);
            if (p)
                p->pacing = store.LoadPacing(p->id);
        }
        if (!p)
            return std::nullopt;
        std::lock_guard lock(cacheMutex);
        cache.emplace(p->id, *p);
        deviceIndex.emplace(key, p->id);
        return p->id;
    }

    // Stores a request's writes in a group commit; false and a reason when they failed.
    bool Persist(WorkSet& work, std::string* error) {
        if (work.Empty())
            return true;
        // The lambda refers to `work`, so the set has to stay alive and untouched until Write
        // returns. The cache is updated after success alone; a failed commit leaves it agreeing
        // with the database.
        if (!writer.Write([&](PlayerStore&) { Apply(work); }, error))
            return false;
        std::lock_guard cacheLock(cacheMutex);
        if (work.hasPlayer) {
            if (work.isNew) {
                // Registers the device before the login lock is released, so the next login of
                // that device finds this player in memory.
                deviceIndex[DeviceKey(work.player.deviceUdid, work.player.gamePackage)] =
                    work.player.id;
            }
            // The work set is done with once written.
            cache[work.player.id] = std::move(work.player);
        }
        return true;
    }

    void Apply(const WorkSet& work) {
        const PlayerRecord& p = work.player;
        if (work.hasPlayer) {
            if (work.isNew) {
                store.Insert(p);
            } else {
                store.Update(p);
            }
            if (work.pacingChanged)
                store.SavePacing(p.id, p.pacing);
        }
        // The rows take their player id from the record, so a set with ledger or withdrawal rows
        // must also have had its player put in by Save.
        for (const auto& row : work.ledger) {
            store.AddLedger(p.id, row.currency, row.amount, row.reason, row.timeMs);
        }
        for (const auto& row : work.withdrawals) {
            store.AddWithdrawal(p.id, row.amountMinor, row.cashOptionId, row.timeMs);
        }
        if (!work.sealDigest.empty()) {
            // Seals older than the window around the newest one can never be replayed.
            store.AddSeenSeal(work.sealTimestampMs, work.sealDigest,
                              work.sealTimestampMs - 2 * sealWindowMs);
        }
    }
};

namespace {

// One request: its sender and what it will write.
struct Session {
    // Both references are borrowed for the length of one Handle call; a session is not kept beyond
    // it.
    RewardService::Impl& impl;
    const MessageContext& c;
    WorkSet work;

    // A use of a paid path that the pace or a daily cap allows; otherwise the player's tip.
    void Pace(const char* tip) {
        if (tip)
            throw Tip{tip};
        // The pacer has already counted the use in the operation's copy of the player; the flag
        // makes Apply store that pacing together with the reward it allowed.
        work.pacingChanged = true;
    }

    void PersistOrFail() {
        // `sealStored` may be null; when set, it tells whether the seal is already in the
        // database. A seal already stored, or an empty one, is not added again.
        bool withSeal = c.sealStored && !*c.sealStored && !c.sealDigest.empty();
        if (withSeal) {
            work.sealDigest = c.sealDigest;
            work.sealTimestampMs = c.timestampMs;
        }
        std::string error;
        if (!impl.Persist(work, &error))
            Refuse(500, "server error: " + error);
        // Set after the commit, so on a refusal or a failed write the flag stays false and the
        // caller can tell that the seal still has to be stored.
        if (withSeal)
            *c.sealStored = true;
        // Persist has moved the player out of the set; starting afresh also means that a second
        // call would write nothing twice.
        work = WorkSet{};
    }

    // ---- players ----

    static void ResetDaily(PlayerRecord& p, int64_t now) {
        // Whole days since the epoch, so the day turns at midnight UTC whatever the player's
        // country. What is left of yesterday's allowance is replaced, not added to; free cards and
        // running countdowns are untouched.
        int64_t today = now / kDayMs;
        if (p.day == today)
            return;
        p.day = today;
        const auto& offline = RewardCatalog::Offline();
        p.offlineLeftS = int64_t{offline.offlineRewardTime} * 60;
        p.offlineAdsLeft = offline.addOfflineTimeAdLimit;
        p.envelopesToday = 0;
        p.todayAds = 0;
        const auto& groups = RewardCatalog::ScratchGroups();
        for (size_t g = 0; g < groups.size() && g < p.scratch.size(); ++g) {
            p.scratch[g].adRestoresLeft = groups[g].restoreAdCountLimit;
        }
    }

    // Empty groups count down to a restore; a finished countdown gives the cards back.
    static void RunRestoreTimers(PlayerRecord& p, int64_t now) {
        const auto& groups = RewardCatalog::ScratchGroups();
        for (size_t g = 0; g < groups.size() && g < p.scratch.size(); ++g) {
            auto& s = p.scratch[g];
            // A group with cards left has no need of a countdown. An empty one goes through two
            // stages: the first run sets the restore time, and a later run at or after that time
            // refills the cards and clears it. Nothing happens between requests, so a restore
            // takes effect when the player's next message arrives.
            if (s.freeCards > 0)
                continue;
            if (s.restoreAtMs > 0 && now >= s.restoreAtMs) {
                s.freeCards = groups[g].initCount;
                s.restoreAtMs = 0;
            } else if (s.restoreAtMs == 0) {
                s.restoreAtMs = now + int64_t{groups[g].countDownTime} * 1000;
            }
        }
    }

    static void CollectOffline(PlayerRecord& p, int64_t now) {
        // Zero marks a player not seen before. This has to run before Save, which moves lastSeenMs
        // to now and so would erase the gap measured here.
        if (p.lastSeenMs <= 0)
            return;
        int64_t gap = now - p.lastSeenMs;
        if (gap < RewardCatalog::kMinOfflineGapMs)
            return;
        // Time away is paid as offline time, never again as online time.
        p.lastOnlineRewardMs = std::min(now, p.lastOnlineRewardMs + gap);
        // Room left below the most that may wait to be received, in whole seconds. It can be zero
        // or less when that much is already waiting.
        int64_t roomS =
            (int64_t{RewardCatalog::Offline().maxOfflineRewardTime} * 60 * 1000 - p.offlineMs) /
            1000;
        // The tightest of three bounds wins: two hours away with 1800 s of today's allowance and
        // 3600 s of room adds 1800 s. The same amount is then taken off the allowance.
        int64_t addS = std::min({gap / 1000, p.offlineLeftS, roomS});
        if (addS <= 0)
            return;
        p.offlineMs += addS * 1000;
        p.offlineLeftS -= addS;
    }

    PlayerRecord NewPlayer(const MessageContext& c, int language) {
        PlayerRecord p;
        p.deviceUdid = c.deviceUdid;
        p.gamePackage = c.gamePackage;
        // The client's language number doubles as a country id when it falls in the country range.
        // The id of the player itself is filled in by Login.
        p.country = RewardCatalog::IsCountry(language) ? language : impl.defaultCountry;
        p.realLanguage = language;
        p.createMs = c.nowMs;
        // No real day is -1, so the ResetDaily call below always grants the first day's
        // allowances.
        p.day = -1;
        for (const auto& group : RewardCatalog::ScratchGroups()) {
            ScratchState s;
            s.freeCards = group.initCount;
            p.scratch.push_back(s);
        }
        ResetDaily(p, c.nowMs);
        p.lastOnlineRewardMs = c.nowMs;
        return p;
    }

    // The logged-in player that `userId` names, if it belongs to the sending device.
    PlayerRecord Owned(int64_t userId, const MessageContext& c) {
        // The caller must hold the stripe lock of `userId`: the record returned is a copy, and a
        // parallel request of the same player would overwrite its changes.
        if (userId == 0)
            Refuse(403, "not logged in (userID 0)");
        auto p = impl.LoadPlayer(userId);
        if (!p)
            Refuse(403, "unknown userID " + std::to_string(userId));
        // Ownership is tested before the rate, so messages from another device do not use up this
        // player's allowance.
        if (p->deviceUdid != c.deviceUdid || p->gamePackage != c.gamePackage) {
            Refuse(403, "userID does not belong to this device");
        }
        LimitPlayerRate(p->id);
        // Due refills and restores are applied to the copy on load. If the operation then stops,
        // they are lost with it and simply computed again next time.
        ResetDaily(*p, c.nowMs);
        RunRestoreTimers(*p, c.nowMs);
        // The explicit move avoids copying the record, since the value inside an optional is not
        // moved by a plain return.
        return std::move(*p);
    }

    void LimitPlayerRate(int64_t playerId) {
        // Uses the request's own time, as the rest of the operation does. Login calls this too,
        // for a device that already has a player.
        if (!impl.playerRate.Allow(std::to_string(playerId), c.nowMs))
            Refuse(429, "too many requests for this player");
    }

    void Save(PlayerRecord& p, int64_t now) {
        // Puts a copy into the work set, so it belongs after the last change to the player; what
        // is altered later would show in the reply but not be stored.
        p.lastSeenMs = now;
        p.updateMs = now;
        work.Put(p);
    }

    void Credit(PlayerRecord& p, Currency currency, int64_t amount, std::string_view reason,
                int64_t now) {
        // A zero prize leaves neither a balance change nor a ledger row.
        if (amount <= 0)
            return;
        switch (currency) {
            case Currency::Money:
                p.moneyMinor += amount;
                // The totals count lifetime earnings and are not lowered by DebitMoney; the
                // partner-coin total also selects the reward speed.
                p.totalMoneyMinor += amount;
                break;
            case Currency::Melon:
                p.melon += amount;
                p.totalMelon += amount;
                break;
            case Currency::ThirdCoin:
                p.thirdMinor += amount;
                p.totalThirdMinor += amount;
                break;
        }
        work.ledger.push_back({currency, amount, std::string(reason), now});
    }

    void DebitMoney(PlayerRecord& p, int64_t amount, std::string_view reason, int64_t now) {
        // Withdrawing the whole balance is allowed. Nothing has been changed at this point, and
        // the throw discards the rest of the request.
        if (amount <= 0 || amount > p.moneyMinor)
            Refuse(409, "the cash balance cannot go negative");
        p.moneyMinor -= amount;
        work.ledger.push_back({Currency::Money, -amount, std::string(reason), now});
    }

    // ---- reply pieces ----

    struct ScratchLists {
        std::vector<int> surplus, downTime, adSurplus;
    };
    static ScratchLists Lists(const PlayerRecord& p, int64_t now) {
        ScratchLists lists;
        for (const auto& s : p.scratch) {
            lists.surplus.push_back(s.freeCards);
            // Rounds up to whole seconds: 1500 ms left gives 2, and even 1 ms gives 1, so the list
            // shows 0 only once the countdown is over or none is running.
            int64_t left = s.restoreAtMs > now ? (s.restoreAtMs - now + 999) / 1000 : 0;
            lists.downTime.push_back(ClampInt(left));
            lists.adSurplus.push_back(s.adRestoresLeft);
        }
        return lists;
    }

    static Json CountryPage() {
        Json page = Json::array();
        for (const auto& c : RewardCatalog::Countries()) {
            page.push_back({{"id", c.id},
                            {"countryCode", c.code},
                            {"currencySymbol", c.currencySymbol},
                            {"appointLanguage", c.appointLanguage}});
        }
        return page;
    }

    static Json FullTemplates(int operateType, const PlayerRecord& p) {
        // Prices follow the country stored at the player's creation, not the language sent with
        // the current message.
        const Country& country = RewardCatalog::CountryOf(p.country);
        Json reply;
        reply["operateType"] = operateType;
        reply["userId"] = ClampInt(p.id);
        Json cash = Json::array();
        for (const auto& o : RewardCatalog::CashOptions(country)) {
            cash.push_back({{"id", o.id},
                            {"cashType", o.cashType},
                            {"countryCode", country.id},
                            {"costNum", o.costNum},
                            {"exchange", o.exchange},
                            {"shortID", o.shortID}});
        }
        reply["dCashTemplate"] = std::move(cash);
        Json slots = Json::array();
        for (const auto& s : RewardCatalog::SlotTable(country)) {
            slots.push_back({{"id", s.id},
                             {"condition", s.condition},
                             {"bonusType", s.bonusType},
                             {"bonusNum", s.bonusNum},
                             {"bonusRate", s.bonusRate},
                             {"result", s.result},
                             {"shortID", s.shortID}});
        }
        reply["dSlotTemplate"] = std::move(slots);
        reply["countryPage"] = CountryPage();
        // The stored country of the player; no address lookup takes place here.
        reply["countryIdByIp"] = p.country;
        auto speeds = [](const std::vector<SpeedStep>& steps) {
            Json list = Json::array();
            for (const auto& s : steps) {
                list.push_back({{"id", s.id},
                                {"threshold", s.threshold},
                                {"bonusType", s.bonusType},
                                {"rewardSpeed", s.rewardSpeed}});
            }
            return list;
        };
        reply["onlineSpeedTemplate"] = speeds(RewardCatalog::OnlineSpeeds());
        reply["offlineSpeedTemplate"] = speeds(RewardCatalog::OfflineSpeeds());
        const auto& k = RewardCatalog::Offline();
        reply["dScratchConstantTemplate"] = {{"offlineRewardTime", k.offlineRewardTime},
                                             {"maxOfflineRewardTime", k.maxOfflineRewardTime},
                                             {"addOfflineTimePerAd", k.addOfflineTimePerAd},
                                             {"addOfflineTimeAdLimit", k.addOfflineTimeAdLimit}};
        Json groups = Json::array();
        for (const auto& g : RewardCatalog::ScratchGroups()) {
            groups.push_back({{"id", g.id},
                              {"initCount", g.initCount},
                              {"countDownTime", g.countDownTime},
                              {"restoreAdCountLimit", g.restoreAdCountLimit},
                              {"displayRewardType", g.displayRewardType},
                              {"displayRewardNum", RewardCatalog::DisplayRewardNum(g, country)},
                              {"goodIconId", g.goodIconId}});
        }
        reply["scratchInfoTemplate"] = std::move(groups);
        return reply;
    }

    // ---- messages ----

    Json Login(const Fields& f, int64_t userId, const MessageContext& c) {
        std::string deviceUdid = f.Text("deviceudid");
        std::string gamePackage = f.Text("gamePackage");
        // The header values identify the device in the rest of the login, so a body that names a
        // different one is turned away.
        if (deviceUdid != c.deviceUdid)
            Refuse(400, "deviceudid differs from the header");
        if (gamePackage != c.gamePackage)
            Refuse(400, "gamePackage differs from the header");
        int language = f.Int("language");
        std::string device = f.Text("device");
        std::string appVersion = f.Text("appversion");
        std::string channelId = f.Text("channelId");
        std::string referrer = f.Text("InstallReferrer");
        // The values are discarded, but a wrong type or an overlong text still refuses the login.
        for (const char* name : {"deviceidfa", "realGamePackage", "IMEI", "OAID", "Android_id"}) {
            f.Text(name);  // type checks only
        }
        f.Long("oldUserId");

        // Logins are serialised, so one device never gets two players.
        std::lock_guard identity(impl.identityMutex);
        std::optional<int64_t> found = impl.FindDevice(c.deviceUdid, c.gamePackage);
        // A userID that matches no stored player is ignored and the device decides. One that
        // exists must be this device's player, otherwise the login is refused even if the device
        // is new.
        if (userId != 0) {
            auto named = impl.LoadPlayer(userId);
            if (named && (!found || named->id != *found)) {
                Refuse(403, "userID belongs to another device");
            }
        }
        bool created = !found;
        PlayerRecord p;
        std::unique_lock<std::mutex> playerLock;
        if (created) {
            // A fresh device id per login would otherwise get a first envelope every time.
            if (!impl.newPlayersByAddress.Allow(c.remoteAddress, c.nowMs))
                Refuse(429, "too many new players from this address");
            p = NewPlayer(c, language);
            p.id = impl.nextPlayerId++;
            work.isNew = true;
        } else {
            LimitPlayerRate(*found);
            // Lock order is the login lock first, then the stripe. Other messages take a stripe
            // alone, so no cycle can form. The record is loaded under the lock because FindDevice
            // returned just an id that was looked up without it.
            playerLock = std::unique_lock(impl.StripeOf(*found));
            auto loaded = impl.LoadPlayer(*found);
            if (!loaded) {
                Refuse(500, "player vanished");
            }
            p = std::move(*loaded);
            // The reset comes first so that collected offline time is charged against today's
            // allowance and not against what was left of an earlier day.
            ResetDaily(p, c.nowMs);
            RunRestoreTimers(p, c.nowMs);
            CollectOffline(p, c.nowMs);
        }
        p.logins += 1;
        p.realLanguage = language;
        p.realIp = c.remoteAddress;
        p.deviceInfo = device + " " + appVersion;
        p.channelId = channelId;
        // An empty referrer keeps the one stored before.
        if (!referrer.empty())
            p.installReferrer = referrer;
        // The online period starts again at login, which overrides the shift made by
        // CollectOffline.
        p.lastOnlineRewardMs = c.nowMs;
        Save(p, c.nowMs);
        // Releasing the login lock earlier would let a second login of a new device miss this
        // player and create another. The reply below reads the local copy, since the work set is
        // empty from here on.
        PersistOrFail();  // while the login lock is held

        const Country& country = RewardCatalog::CountryOf(p.country);
        auto lists = Lists(p, c.nowMs);
        Json r;
        r["id"] = p.id;
        r["deviceUdid"] = p.deviceUdid;
        r["gamePackage"] = p.gamePackage;
        r["schemeID"] = 0;
        r["totalMoney"] = MinorToFloat(p.totalMoneyMinor);
        r["currentMoney"] = MinorToFloat(p.moneyMinor);
        r["currentMoneyStr"] = FormatMinor(p.moneyMinor);
        r["todayAdCount"] = p.todayAds;
        r["totalAdCount"] = ClampInt(p.totalAds);
        // Seconds here, whereas lastSlotTime below is in milliseconds.
        r["lastAdTime"] = ClampInt(p.lastAdMs / 1000);
        // Despite its key this is a position in the slot table, not the number of spins taken.
        r["totalSlotCount"] = RewardCatalog::SlotTableIndex(p.spins);
        r["slotConditionProgress"] = p.slotProgress;
        r["lastSlotTime"] = p.lastSlotMs;
        r["currentGold"] = p.melon;
        r["totalGold"] = p.totalMelon;
        r["spreadType"] = 0;
        r["language"] = p.country;
        r["realLanguage"] = p.realLanguage;
        r["gpsAdid"] = 0;
        r["firstLogin"] = created;
        r["realIp"] = p.realIp;
        r["deviceInfo"] = p.deviceInfo;
        r["createTime"] = p.createMs;
        r["updateTime"] = p.updateMs;
        r["firstMaxReward"] = RewardCatalog::FirstMaxReward(country);
        r["curThirdCoins"] = MinorToFloat(p.thirdMinor);
        r["totalThirdCoins"] = MinorToFloat(p.totalThirdMinor);
        r["scratchesSurplusArray"] = lists.surplus;
        r["scratchesDownTimeArray"] = lists.downTime;
        r["scratchesRestoreAdSurplusArray"] = lists.adSurplus;
        r["offlineDurationTime"] = ClampInt(p.offlineMs);
        // This limit and offlineDurationTime are in milliseconds; surplusOfflineUseTime is in
        // seconds.
        r["maxOfflineTimeLimit"] = RewardCatalog::Offline().maxOfflineRewardTime * 60 * 1000;
        r["addOfflineTimeAdSurplusNum"] = p.offlineAdsLeft;
        r["surplusOfflineUseTime"] = ClampInt(p.offlineLeftS);
        return r;
    }

    Json InitModel(const Fields& f, int64_t userId, const MessageContext& c) {
        int operateType = f.Int("operateType");
        f.Int("language");
        f.Text("gamePackage");
        if (operateType == 4) {
            // The country request may come before the first login.
            int country = impl.defaultCountry;
            int64_t knownId = 0;
            if (userId != 0) {
                // Reads a copy without the player's lock, which suffices because nothing is
                // changed or saved on this path. An unknown userID is not refused; it gets the
                // default country and userId 0.
                if (auto p = impl.LoadPlayer(userId)) {
                    if (p->deviceUdid != c.deviceUdid || p->gamePackage != c.gamePackage) {
                        Refuse(403, "userID does not belong to this device");
                    }
                    country = p->country;
                    knownId = p->id;
                }
            }
            Json r;
            r["operateType"] = 4;
            r["userId"] = ClampInt(knownId);
            r["countryPage"] = CountryPage();
            r["countryIdByIp"] = country;
            return r;
        }
        PlayerRecord p = Owned(userId, c);
        Save(p, c.nowMs);
        return FullTemplates(operateType, p);
    }

    Json GameProcess(const Fields& f, int64_t userId, const MessageContext& c) {
        // Type 1 is a merge that also claims a melon pass, type 2 a merge alone; both count toward
        // the next slot spin.
        int operateType = f.Int("operateType");
        if (operateType != 1 && operateType != 2)
            Refuse(400, "operateType must be 1 or 2");
        PlayerRecord p = Owned(userId, c);
        // Paced before anything is credited; a refused step adds neither slot progress nor melon.
        Pace(impl.pacer.TakeStep(p.pacing, c.nowMs, operateType == 1));
        const Country& country = RewardCatalog::CountryOf(p.country);
        int condition = RewardCatalog::SlotStepAt(country, p.spins).condition;
        // Progress stops at what the current step needs: with a condition of 5, a sixth merge
        // leaves it at 5 and is not carried over to the next spin.
        p.slotProgress = std::min(p.slotProgress + 1, condition);
        if (operateType == 1) {
            Credit(p, Currency::Melon, RewardCatalog::kMelonPerPass, "game/process", c.nowMs);
        }
        Save(p, c.nowMs);
        Json r;
        r["slotConditionProgress"] = p.slotProgress;
        r["currentGold"] = ClampInt(p.melon);
        r["result"] = true;
        return r;
    }

    Json Slots(const MessageContext& c, int64_t userId) {
        PlayerRecord p = Owned(userId, c);
        const Country& country = RewardCatalog::CountryOf(p.country);
        // The number of spins taken so far selects the step, and the table fixes its prize;
        // nothing is drawn at random here.
        SlotStep step = RewardCatalog::SlotStepAt(country, p.spins);
        // Tested ahead of the daily cap so that a spin asked for too early does not use one up.
        if (p.slotProgress < step.condition)
            throw Tip{"Not enough merges for a spin yet"};
        Pace(impl.pacer.TakeDaily(p.pacing, PaidPath::SlotSpin, c.nowMs));
        std::string bonusText;
        if (step.bonusType == 1) {
            Credit(p, Currency::Money, step.bonusNum, "slot", c.nowMs);
            bonusText = FormatMinor(step.bonusNum);
        } else {
            Credit(p, Currency::Melon, step.bonusNum, "slot", c.nowMs);
            bonusText = std::to_string(step.bonusNum);
        }
        p.slotProgress = 0;
        p.spins += 1;
        p.lastSlotMs = c.nowMs;
        Save(p, c.nowMs);
        Json r;
        r["resultIconId"] = step.result;
        r["bonusNum"] = bonusText;
        r["currentMoney"] = MinorToFloat(p.moneyMinor);
        r["currentMoneyStr"] = FormatMinor(p.moneyMinor);
        r["currentGold"] = ClampInt(p.melon);
        // Read after the spin was counted, so it points at the step the next spin will use.
        r["totalSlotCount"] = RewardCatalog::SlotTableIndex(p.spins);
        r["slotConditionProgress"] = p.slotProgress;
        r["result"] = true;
        return r;
    }

    Json CheckRed(const MessageContext& c, int64_t userId) {
        PlayerRecord p = Owned(userId, c);
        Pace(impl.pacer.TakeEnvelope(p.pacing, c.nowMs));
        const Country& country = RewardCatalog::CountryOf(p.country);
        auto limits = RewardCatalog::FirstMaxReward(country);
        int64_t amount;
        if (p.envelopes == 0) {
            // The table holds whole units and balances hundredths, hence the factor 100.
            amount = int64_t{limits[0]} * 100;
        } else {
            // Later envelopes shrink as the balance nears the first cash-out.
            double share =
                1.0 - static_cast<double>(p.moneyMinor) /
                          static_cast<double>(RewardCatalog::SmallestCashOutMinor(country));
            share = std::clamp(share, 0.05, 1.0);
            // With a maximum of 10 units, a smallest cash-out of 100 and a balance of 75, the
            // share is 0.25 and the draw runs from 25 to 250 hundredths. At or above the cash-out
            // amount the share stays at 0.05, giving 5 to 50. The lower limits of 1 keep the range
            // valid and the envelope above zero.
            int64_t high =
                std::max<int64_t>(1, static_cast<int64_t>(int64_t{limits[1]} * 100 * share));
            amount = impl.Uniform(std::max<int64_t>(1, high / 10), high);
        }
        Credit(p, Currency::Money, amount, "red", c.nowMs);
        p.envelopes += 1;
        p.envelopesToday += 1;
        Save(p, c.nowMs);
        Json r;
        r["currentMoneyStr"] = FormatMinor(p.moneyMinor);
        r["redMoney"] = FormatMinor(amount);
        return r;
    }

    Json StartWithdraw(const MessageContext& c, int64_t userId) {
        PlayerRecord p = Owned(userId, c);
        const Country& country = RewardCatalog::CountryOf(p.country);
        int64_t cost = RewardCatalog::SmallestCashOutMinor(country);
        // The client names no amount; the smallest cash option is what gets paid out. Being short
        // of cash is tested first and does not cost one of the day's cash-outs.
        if (p.moneyMinor < cost)
            throw Tip{"Not enough cash to withdraw yet"};
        Pace(impl.pacer.TakeDaily(p.pacing, PaidPath::CashOut, c.nowMs));
        // Finds the id of the option behind that cost, comparing in hundredths: a costNum of 50
        // matches 5000. The first match wins.
        int optionId = 0;
        for (const auto& o : RewardCatalog::CashOptions(country)) {
            if (o.cashType == 1 && int64_t{o.costNum} * 100 == cost) {
                optionId = o.id;
                break;
            }
        }
        DebitMoney(p, cost, "cash", c.nowMs);
        // Goes into the same work set as the debit, so the balance cannot drop without a
        // withdrawal row or the other way round.
        work.withdrawals.push_back({cost, optionId, c.nowMs});
        Save(p, c.nowMs);
        Json r;
        r["money"] = MinorToFloat(p.moneyMinor);
        r["melon"] = ClampInt(p.melon);
        r["succeed"] = true;
        return r;
    }

    void DealCard(ScratchState& s, const ScratchGroup& group, const Country& country) {
        int64_t topMinor = int64_t{RewardCatalog::DisplayRewardNum(group, country)} * 100;
        // A generator of its own serves the draws and the two shuffles below without holding the
        // shared lock.
        std::mt19937_64 rng(impl.NextSeed());
        auto uniform = [&](int64_t low, int64_t high) {
            return std::uniform_int_distribution<int64_t>(low, high)(rng);
        };
        // Out of 100 rolls, 2 give the top prize, 8 a tenth of it, 20 a fiftieth, 15 a small cash
        // amount, 15 partner coins and 40 nothing. A top prize of 1000 units thus pays 1000, 100
        // or 20.
        int64_t roll = uniform(0, 99);
        s.dealt = true;
        if (roll < 2) {
            s.cardType = 4, s.bonusType = group.displayRewardType, s.bonusMinor = topMinor;
        } else if (roll < 10) {
            s.cardType = 5, s.bonusType = group.displayRewardType, s.bonusMinor = topMinor / 10;
        } else if (roll < 30) {
            s.cardType = 6, s.bonusType = group.displayRewardType, s.bonusMinor = topMinor / 50;
        } else if (roll < 45) {
            // Draws 5 to 20 hundredths of a base unit and scales them to the country: with 1 unit
            // per base that is 0.05 to 0.20.
            s.cardType = 1, s.bonusType = 1, s.bonusMinor = uniform(5, 20) * country.unitsPerBase;
        } else if (roll < 60) {
            // 10 to 50 whole partner coins, stored in hundredths.
            s.cardType = 3, s.bonusType = 3, s.bonusMinor = uniform(10, 50) * 100;
        } else {
            s.cardType = 0, s.bonusType = 0, s.bonusMinor = 0;
        }
        // A win shows its symbol three times; every other symbol at most twice.
        std::vector<int> pool;
        // On a win the four other symbols give 8 icons for the 6 cells left; on a loss the five
        // symbols give 10 for 9 cells. The card is therefore always filled, and a losing one
        // cannot show three alike.
        for (int symbol : {1, 3, 4, 5, 6}) {
            if (symbol == s.cardType)
                continue;
            pool.push_back(symbol);
            pool.push_back(symbol);
        }
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> icons;
        if (s.cardType != 0)
            icons.assign(3, s.cardType);
        for (int symbol : pool) {
            if (static_cast<int>(icons.size()) == RewardCatalog::kCardCells)
                break;
            icons.push_back(symbol);
        }
        // Without this second shuffle the three winning icons would always fill the first cells.
        std::shuffle(icons.begin(), icons.end(), rng);
        s.icons = std::move(icons);
    }

    Json ScratchCard(const Fields& f, int64_t userId, const MessageContext& c) {
        int groupId = f.Int("scratchGroupId");
        const ScratchGroup& group = GroupOf(groupId);
        PlayerRecord p = Owned(userId, c);
        auto& s = p.scratch.at(static_cast<size_t>(groupId - 1));
        if (!s.dealt) {
            // A card already dealt and not received is dealt again (a retried request).
            if (s.freeCards <= 0)
                throw Tip{"No scratch cards left in this group"};
            // The card is taken and its outcome fixed here; the prize is paid later by Receive.
            // Asking again before then returns the same stored card and takes no further one.
            s.freeCards -= 1;
            DealCard(s, group, RewardCatalog::CountryOf(p.country));
            // Run again because the card just taken may have been the last, in which case the
            // countdown starts now and appears in this save.
            RunRestoreTimers(p, c.nowMs);
        }
        Save(p, c.nowMs);
        Json r;
        r["scratchGroupId"] = groupId;
        r["bonusType"] = s.bonusType;
        r["goodIconIdList"] = s.icons;
        r["bonusNum"] = MinorToFloat(s.bonusMinor);
        r["cardType"] = s.cardType;
        return r;
    }

    Json Receive(const Fields& f, int64_t userId, const MessageContext& c) {
        int receiveType = f.Int("receiveType");
        int groupId = f.Int("scratchGroupId");
        int onlineMinutes = f.Int("onlineRewardTime");
        int cardType = f.Int("cardType");
        PlayerRecord p = Owned(userId, c);
        int64_t amount = 0;
        int bonusType = 0;
        if (receiveType == 4) {
            GroupOf(groupId);
            auto& s = p.scratch.at(static_cast<size_t>(groupId - 1));
            if (!s.dealt)
                Refuse(409, "no card of this group was dealt");
            // The client has to name the card it was shown; what is paid comes from the stored
            // state, not from the message.
            if (s.cardType != cardType)
                Refuse(409, "cardType differs from the card dealt");
            // Claiming a card without a prize counts toward the cap as well.
            Pace(impl.pacer.TakeDaily(p.pacing, PaidPath::ScratchClaim, c.nowMs));
            amount = s.bonusMinor;
            bonusType = s.bonusType;
            if (bonusType == 1)
                Credit(p, Currency::Money, amount, "scratch", c.nowMs);
            if (bonusType == 3)
                Credit(p, Currency::ThirdCoin, amount, "scratch", c.nowMs);
            // Clearing the card makes a second claim fail with 409 and lets ScratchCard deal a new
            // one.
            s.dealt = false;
            s.cardType = s.bonusType = 0;
            s.bonusMinor = 0;
            s.icons.clear();
        } else if (receiveType == 5) {
            if (onlineMinutes < 1 || onlineMinutes > 10) {
                Refuse(400, "onlineRewardTime must be 1 to 10 minutes");
            }
            const int64_t periodMs = int64_t{onlineMinutes} * 60 * 1000;
            const int64_t slackMs = RewardCatalog::kOnlineSlackMs;
            // A 5-minute claim is due 300 s after the last paid moment, less the slack of 15 s, so
            // from 285 s on.
            if (c.nowMs < p.lastOnlineRewardMs + periodMs - slackMs)
                throw Tip{"The online reward is not ready yet"};
            Pace(impl.pacer.TakeDaily(p.pacing, PaidPath::OnlineReward, c.nowMs));
            int speed = RewardCatalog::SpeedFor(RewardCatalog::OnlineSpeeds(),
                                                MinorToFloat(p.totalThirdMinor));
            // Speed is in coins per minute and the factor 100 gives hundredths: 6 a minute over 5
            // minutes is 3000, or 30 coins. The speed was chosen from the total before this
            // credit.
            amount = int64_t{speed} * onlineMinutes * 100;
            bonusType = 3;
            Credit(p, Currency::ThirdCoin, amount, "online", c.nowMs);
            // The period paid starts where the last one ended, so an early claim (within the
            // slack) is taken from the next period instead of paid on top; a claim long after
            // its period banks at most the slack.
            p.lastOnlineRewardMs = std::max(p.lastOnlineRewardMs + periodMs, c.nowMs - slackMs);
        } else if (receiveType == 6) {
            // Exactly the minimum is not enough; the waiting time has to exceed it.
            if (p.offlineMs <= RewardCatalog::kOfflineRewardMinMs) {
                throw Tip{"Offline rewards need more than 5 minutes offline"};
            }
            Pace(impl.pacer.TakeDaily(p.pacing, PaidPath::OfflineReward, c.nowMs));
            int speed = RewardCatalog::SpeedFor(RewardCatalog::OfflineSpeeds(),
                                                MinorToFloat(p.totalThirdMinor));
            // Part seconds are dropped first, and dividing by 60 comes last to keep fractions of a
            // minute: 90 s at 3 a minute gives 90 * 3 * 100 / 60 = 450, or 4.5 coins.
            amount = p.offlineMs / 1000 * speed * 100 / 60;
            bonusType = 3;
            Credit(p, Currency::ThirdCoin, amount, "offline", c.nowMs);
            // The payout uses up the waiting time in full; what is left of today's allowance stays
            // as it is.
            p.offlineMs = 0;
        } else {
            Refuse(400, "receiveType " + std::to_string(receiveType) + " cannot be received");
        }
        Save(p, c.nowMs);
        auto lists = Lists(p, c.nowMs);
        Json r;
        r["bonusNum"] = MinorToFloat(amount);
        r["currentMoney"] = MinorToFloat(p.moneyMinor);
        r["receiveType"] = receiveType;
        r["scratchGroupId"] = groupId;
        r["curThirdCoins"] = MinorToFloat(p.thirdMinor);
        r["totalThirdCoins"] = MinorToFloat(p.totalThirdMinor);
        r["scratchesSurplusArray"] = lists.surplus;
        r["scratchesDownTimeArray"] = lists.downTime;
        r["surplusOfflineUseTime"] = ClampInt(p.offlineLeftS);
        r["offlineDurationTime"] = ClampInt(p.offlineMs);
        r["bonusType"] = bonusType;
        return r;
    }

    Json WatchAd(const Fields& f, int64_t userId, const MessageContext& c) {
        int adType = f.Int("adType");
        int groupId = f.Int("scratchGroupId");
        if (adType != 1 && adType != 2)
            Refuse(400, "adType must be 1 or 2");
        // Checked before the player is loaded, so a bad group id does not count against the
        // player's rate.
        if (adType == 2)
            GroupOf(groupId);
        PlayerRecord p = Owned(userId, c);
        if (adType == 1) {
            if (p.offlineAdsLeft <= 0)
                throw Tip{"No uses left today"};
            p.offlineAdsLeft -= 1;
            // Raises today's remaining allowance, in seconds. It pays nothing by itself;
            // CollectOffline draws on it after the next absence.
            p.offlineLeftS += int64_t{RewardCatalog::Offline().addOfflineTimePerAd} * 60;
        } else {
            const ScratchGroup& group = GroupOf(groupId);
            auto& s = p.scratch.at(static_cast<size_t>(groupId - 1));
            if (s.adRestoresLeft <= 0)
                throw Tip{"No uses left today"};
            s.adRestoresLeft -= 1;
            // Adds to the cards still there instead of filling up to the initial count: 2 left and
            // 5 per restore make 7.
            s.freeCards += group.initCount;
            // An old restore time must not stay behind: once the group ran empty again,
            // RunRestoreTimers would see it as passed and refill at once.
            s.restoreAtMs = 0;
        }
        p.todayAds += 1;
        p.totalAds += 1;
        p.lastAdMs = c.nowMs;
        Save(p, c.nowMs);
        auto lists = Lists(p, c.nowMs);
        Json r;
        r["scratchesSurplusArray"] = lists.surplus;
        r["scratchesDownTimeArray"] = lists.downTime;
        r["scratchesRestoreAdSurplusArray"] = lists.adSurplus;
        r["scratchGroupId"] = groupId;
        r["adType"] = adType;
        r["surplusOfflineUseTime"] = ClampInt(p.offlineLeftS);
        r["addOfflineTimeAdSurplusNum"] = p.offlineAdsLeft;
        return r;
    }

    Json WakeUp(const MessageContext& c, int64_t userId) {
        PlayerRecord p = Owned(userId, c);
        // Login and this message are the ones that collect time away. Any other saved message
        // moves lastSeenMs on, so the gap before it is not collected later.
        CollectOffline(p, c.nowMs);
        Save(p, c.nowMs);
        auto lists = Lists(p, c.nowMs);
        Json r;
        r["scratchesDownTimeArray"] = lists.downTime;
        r["offlineDurationTime"] = ClampInt(p.offlineMs);
        r["surplusOfflineUseTime"] = ClampInt(p.offlineLeftS);
        return r;
    }

    // Messages without a reply record are answered with an empty body.
    std::string InstallReferrer(const Fields& f, int64_t userId, const MessageContext& c) {
        std::string referrer = f.Text("InstallReferrer");
        PlayerRecord p = Owned(userId, c);
        if (!referrer.empty())
            p.installReferrer = referrer;
        Save(p, c.nowMs);
        return {};
    }

    // Returns the reply text (empty for messages without a reply record).
    std::string Dispatch(std::string_view path, const Fields& f, int64_t userId) {
        auto dump = [](const Json& j) {
            // Compact output; bytes that are not valid UTF-8, which stored texts may contain, are
            // replaced instead of making the dump throw.
            return j.dump(-1, ' ', false, Json::error_handler_t::replace);
        };
        // Login takes the login lock and then a stripe, and commits by itself. It must stay ahead
        // of the stripe lock below, or the order would be reversed and two requests could block
        // each other.
        if (path == "/d/login")
            return dump(Login(f, userId, c));
        // Handled without lock or commit as it changes nothing. Its seal is therefore not stored
        // here, and `sealStored` keeps its value.
        if (path == "/d/init/template" && f.Int("operateType") == 4) {
            return dump(InitModel(f, userId, c));
        }
        // Everything else acts on one player: one request of that player at a time.
        if (userId == 0)
            Refuse(403, "not logged in (userID 0)");
        // The id is still unchecked here, and choosing a stripe needs no valid one; the operation
        // verifies the owner through Owned.
        std::lock_guard playerLock(impl.StripeOf(userId));
        std::string reply;
        if (path == "/d/init/template") {
            reply = dump(InitModel(f, userId, c));
        } else if (path == "/d/game/process") {
            reply = dump(GameProcess(f, userId, c));
        } else if (path == "/d/slot") {
            reply = dump(Slots(c, userId));
        } else if (path == "/d/red") {
            reply = dump(CheckRed(c, userId));
        } else if (path == "/d/cash") {
            reply = dump(StartWithdraw(c, userId));
        } else if (path == "/d/scratch_card") {
            reply = dump(ScratchCard(f, userId, c));
        } else if (path == "/d/receive") {
            reply = dump(Receive(f, userId, c));
        } else if (path == "/d/watch_ad") {
            reply = dump(WatchAd(f, userId, c));
        } else if (path == "/d/wake_up") {
            reply = dump(WakeUp(c, userId));
        } else if (path == "/d/google/info") {
            reply = InstallReferrer(f, userId, c);
        } else if (path == "/d/gamepass") {
            // Records the visit by updating the last-seen time and answers with an empty body.
            PlayerRecord p = Owned(userId, c);
            Save(p, c.nowMs);
        } else {
            Refuse(404, "unknown message path");
        }
        // Committed while the player's lock is held, so the next request of this player loads the
        // new record. A failure here throws, and the prepared reply is not sent.
        PersistOrFail();
        return reply;
    }
};

}  // namespace

RewardService::RewardService(const ServerOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}
RewardService::~RewardService() = default;

bool RewardService::Open(const std::string& dataDir, std::string* error) {
    if (!impl_->store.Open(dataDir, error, impl_->walLimitBytes))
        return false;
    try {
        // Set without taking the locks that guard these members, so Open has to finish before
        // other threads use the service. Database exceptions become a false result with the
        // reason.
        impl_->nextPlayerId = impl_->store.NextPlayerId();
        impl_->reports = impl_->store.StoredReports();
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

const std::vector<std::string>& RewardService::MessagePaths() {
    // Keep in step with the chain in Dispatch, which refuses a path with 404 when it has no branch
    // for it.
    static const std::vector<std::string> paths = {
        "/d/init/template", "/d/login",   "/d/game/process", "/d/slot",
        "/d/red",           "/d/cash",    "/d/scratch_card", "/d/receive",
        "/d/watch_ad",      "/d/wake_up", "/d/google/info",  "/d/gamepass",
    };
    return paths;
}

bool RewardService::IsMessagePath(std::string_view path) {
    const auto& paths = MessagePaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

MessageOutcome RewardService::Handle(std::string_view path, std::string_view payloadJson,
                                     const MessageContext& context) {
    // Nesting is bounded before the parser builds a tree from the text.
    if (!engine::JsonLimits::WithinDepth(payloadJson))
        return MessageOutcome::Refuse(400, "body is not a JSON object");
    std::string repeatedKey;
    auto doc = ParseWithoutRepeatedKeys(payloadJson, &repeatedKey);
    // Tested before the validity of the document, so a body that both repeats a key and is
    // malformed is reported for the repeated key.
    if (!repeatedKey.empty()) {
        return MessageOutcome::Refuse(400, "body repeats the key " + repeatedKey.substr(0, 64));
    }
    if (doc.is_discarded() || !doc.is_object()) {
        return MessageOutcome::Refuse(400, "body is not a JSON object");
    }
    try {
        Fields fields(doc);
        if (!fields.Has("userID") || !fields.Has("time"))
            Refuse(400, "body lacks userID or time");
        int64_t userId = fields.Long("userID");
        // Ties the body to its header: both must carry the same timestamp, to the millisecond. A
        // null time reads as 0 and fails unless the header says 0 too.
        if (fields.Long("time") != context.timestampMs) {
            Refuse(400, "time differs from the timestamp header");
        }
        // Lives inside the try block, so a throw destroys it along with its unwritten work set,
        // and that is the whole rollback for changes not yet committed.
        Session session{*impl_, context, {}};
        return MessageOutcome::Reply(session.Dispatch(path, fields, userId));
    } catch (const Refusal& r) {
        return MessageOutcome::Refuse(r.status, r.text);
    } catch (const Tip& t) {
        return MessageOutcome::Tips(t.text);
    } catch (const std::exception& e) {
        return MessageOutcome::Refuse(500, std::string("server error: ") + e.what());
    }
}

bool RewardService::StoreSeal(int64_t timestampMs, const std::string& digest, std::string* error) {
    // A set with just a seal goes through the same group commit as player writes, for a message
    // whose own operation stored no seal.
    WorkSet work;
    work.sealDigest = digest;
    work.sealTimestampMs = timestampMs;
    return impl_->Persist(work, error);
}

std::vector<SeenSeal> RewardService::SeenSeals(int64_t sinceMs) {
    std::lock_guard lock(impl_->dbMutex);
    return impl_->store.SeenSeals(sinceMs);
}

void RewardService::AddReport(const ReceivedReport& report) {
    std::lock_guard lock(impl_->dbMutex);
    impl_->store.AddReport(report);
    ReportUsage& usage = impl_->reports;
    // These totals are kept by hand so that the table need not be counted for each report;
    // TrimReports replaces them with the store's own figures after it deletes.
    if (usage.count == 0)
        usage.oldestTimeMs = report.timeMs;
    usage.count += 1;
    usage.bytes += static_cast<int64_t>(report.body.size() + report.query.size());
    for (const auto& [name, value] : report.headers)
        usage.bytes += static_cast<int64_t>(name.size() + value.size() + 6);
    // The new report's own time serves as now for the retention rule. Runs under the database lock
    // taken above, which TrimReports requires but does not take.
    impl_->TrimReports(report.timeMs);
}

std::vector<ReceivedReport> RewardService::Reports(std::string_view path) {
    std::lock_guard lock(impl_->dbMutex);
    return impl_->store.Reports(path);
}

LedgerTotals RewardService::Totals() {
    std::lock_guard lock(impl_->dbMutex);
    return impl_->store.Totals();
}

}  // namespace devserver
