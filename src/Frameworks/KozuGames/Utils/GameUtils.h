// Game-wide identity values kept in PlayerPrefs (UDID, account, user label), the names of
// shared stored keys, and small time, text, JSON, hashing and random helpers.
//
// Wall-clock time enters only through CurrentTimeMillis(), whose clock tests can replace;
// every other time helper takes its time as an argument.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Frameworks/KozuGames/Utils/DateTime.h"

namespace KozuGames::Utils {

class GameUtils {
  public:
    GameUtils() = delete;

    // Stored keys shared across the game.
    static constexpr const char* CommonUtils_UDID = "__CommonUtils_UDID___";
    static constexpr const char* CommonUtils_OpenRewardAdTimes = "OpenRewardAdTimes";
    static constexpr const char* CommonUtils_TRACKIO = "TrackIOInit";
    static constexpr const char* CommonUtils_TRACKIOSEND = "TrackIOInitSend";
    static constexpr const char* CommonUtils_TrackIOFirstTime = "TrackIOFirstTime";
    static constexpr const char* CommonUtils_APPACTIVE = "APP_Active";
    static constexpr const char* CommonUtils_PlayerID = "PlayerId";
    static constexpr const char* CommonUtils_PlayerToken = "PlayerToken";
    static constexpr const char* CommonUtils_UserType = "Red_User_Type";
    static constexpr const char* CommonUtils_SubUserType = "Red_Sub_User_Type";
    static constexpr const char* kAccountKey = "kozu_account";
    // Written by the configuration loader.
    static constexpr const char* kUserLabelKey = "userLabel";

    static constexpr int64_t DAY_IN_MILLIS = 86400000;
    static constexpr int64_t HOUR_IN_MILLIS = 3600000;
    static constexpr int64_t MINUTE_IN_MILLIS = 60000;
    static constexpr DateTime Jan1st1970{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

    // The stored UDID; on first use a random UUID + "-" + CurrentTimeMillis(), stored.
    static std::string GetUDID();
    static void SetUDID(std::string_view udid);
    // The Android ID; else the stored account; else a new 32-hex-digit id, stored.
    static std::string GetAccount();
    // nullopt when nothing is stored.
    static std::optional<std::string> GetUserLabel();

    static int64_t CurrentTimeMillis();
    // Replaces the wall clock (milliseconds since 1970 UTC); null restores it.
    static void SetClock(std::function<int64_t()> clock);

    // Whole days between the date parts (now - old), each in its own calendar.
    static int GetTimeIntervalDays(const DateTime& old, const DateTime& now);
    static int32_t ToUnixTimestamp(const DateTime& dateTime);
    static DateTime ToLocalDateTime(int32_t seconds);

    // {"a": "1","b": "2"}: pairs as "\"key\": \"value\"" joined by ","; nothing escaped.
    static std::string DictionaryToJson(const std::map<std::string, std::string>& values);
    static std::string DictionaryToJson(
        const std::vector<std::pair<std::string, std::string>>& values);

    // The first character upper-cased (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic).
    static std::string Capitialize(std::string_view text);

    // Index drawn with probability weight / sum (engine::Random); -1 when the sum is not
    // positive.
    static int WeightRandom(const std::vector<int>& weights);

    // Turns the engine's log output on or off.
    static void DebugLogState(bool enabled);

    // 32 lowercase hex digits of MD5(UTF-8 bytes); nullopt for empty input.
    static std::optional<std::string> MD5Encrypt(std::string_view text);
    // MD5Encrypt(userID + content + currentTimeMillis + AppConfig kozuMd5Key).
    static std::optional<std::string> GetNetSign(int64_t userID, std::string_view content,
                                                 int64_t currentTimeMillis);

    // A random version-4 UUID: "8-4-4-4-12" lowercase hex, or 32 digits without hyphens.
    static std::string NewGuid(bool withHyphens = true);
};

}  // namespace KozuGames::Utils
