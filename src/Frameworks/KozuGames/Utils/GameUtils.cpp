/*
 * Holds the game's identity and helper functions, with PlayerPrefs as the lasting store and one
 * replaceable clock as the only state kept in memory. GetUDID and GetAccount look for an existing
 * value first and create and store one from NewGuid only when nothing is found. GetNetSign builds
 * a text and passes it to MD5Encrypt, which shares Hex with NewGuid. The clock is guarded by its
 * own mutex, so SetClock and CurrentTimeMillis may run on different threads.
 */
#include "Frameworks/KozuGames/Utils/GameUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <climits>
#include <mutex>
#include <random>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"

namespace KozuGames::Utils {

namespace {

std::mutex& ClockLock() {
    static std::mutex lock;
    return lock;
}

// An empty function means the system clock is used. Access it only while holding ClockLock().
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

// High nibble first, so byte 0x4F becomes "4f" and the result has exactly two digits per byte.
std::string Hex(const unsigned char* bytes, size_t count) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

// Encodes in one, two or three bytes. For example 0x178 gives C5 B8: 0xC0 | 5, then 0x80 | 0x38.
// Code points above 0xFFFF do not fit these forms.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Returns the input unchanged when it has no capital in the ranges handled here, so callers need
// no separate check.
char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // The two exceptions sit inside ranges with a fixed offset of 0x20 but have no capital there:
    // 0xF7 is the division sign, and 0x3C2 is the final sigma, whose offset would land on an
    // unassigned code point.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    // The capital of this Latin-1 letter lies outside Latin-1, so the 0x20 offset does not apply.
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    // Latin Extended-A pairs the capital on the even code point, except in 0x139..0x148
    // and 0x179..0x17E, where the capital is odd.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // For example 0x101 is odd and maps to 0x100, while 0x13A is in an odd-capital range and
        // maps to 0x139.
        const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isSmall = oddCapital ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? c - 1 : c;
    }
    return c;
}

}  // namespace

std::string GameUtils::NewGuid(bool withHyphens) {
    unsigned char bytes[16];
    // RAND_bytes returns 1 only on success; otherwise every byte is drawn again from
    // random_device.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device device;
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = Hex(bytes, sizeof bytes);
    if (!withHyphens)
        return hex;
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

std::string GameUtils::GetUDID() {
    std::string stored = engine::PlayerPrefs::GetString(CommonUtils_UDID);
    if (!stored.empty())
        return stored;
    std::string udid = NewGuid(true) + "-" + std::to_string(CurrentTimeMillis());
    engine::PlayerPrefs::SetString(CommonUtils_UDID, udid);
    return udid;
}

void GameUtils::SetUDID(std::string_view udid) {
    engine::PlayerPrefs::SetString(CommonUtils_UDID, udid);
}

// The device's ID is asked for on each call and wins over a stored account, but is not stored
// itself. An exception and an empty ID both lead to the stored account.
std::string GameUtils::GetAccount() {
    std::string account;
    try {
        account = DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& error) {
        // No Android ID on this device: the stored or a generated account stands in.
        engine::Debug::LogError("GetAccount Error" + android::GamePlugin::DescribeError(error));
    }
    if (!account.empty())
        return account;
    account = engine::PlayerPrefs::GetString(kAccountKey);
    if (!account.empty())
        return account;
    account = NewGuid(false);
    engine::PlayerPrefs::SetString(kAccountKey, account);
    return account;
}

std::optional<std::string> GameUtils::GetUserLabel() {
    // HasKey keeps a stored empty string apart from a missing entry, which GetString alone would
    // not show.
    if (!engine::PlayerPrefs::HasKey(kUserLabelKey))
        return std::nullopt;
    return engine::PlayerPrefs::GetString(kUserLabelKey);
}

int64_t GameUtils::CurrentTimeMillis() {
    std::function<int64_t()> clock;
    {
        // Copy the clock under the lock and call it after release, so a clock that itself calls
        // SetClock cannot deadlock.
        std::lock_guard lock(ClockLock());
        clock = Clock();
    }
    if (clock)
        return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void GameUtils::SetClock(std::function<int64_t()> clock) {
    std::lock_guard lock(ClockLock());
    Clock() = std::move(clock);
}

// Negative when now falls on an earlier day than old.
int GameUtils::GetTimeIntervalDays(const DateTime& old, const DateTime& now) {
    return static_cast<int>(now.DaysSinceEpoch() - old.DaysSinceEpoch());
}

int32_t GameUtils::ToUnixTimestamp(const DateTime& dateTime) {
    return static_cast<int32_t>(dateTime.ToUnixSeconds());
}

DateTime GameUtils::ToLocalDateTime(int32_t seconds) {
    return DateTime::FromUnixSecondsLocal(seconds);
}

// A map iterates in key order, so the pairs come out sorted; the vector overload keeps the
// caller's order and any duplicates.
std::string GameUtils::DictionaryToJson(const std::map<std::string, std::string>& values) {
    return DictionaryToJson(
        std::vector<std::pair<std::string, std::string>>(values.begin(), values.end()));
}

std::string GameUtils::DictionaryToJson(
    const std::vector<std::pair<std::string, std::string>>& values) {
    std::string json = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            json += ",";
        json += "\"" + values[i].first + "\": \"" + values[i].second + "\"";
    }
    return json + "}";
}

std::string GameUtils::Capitialize(std::string_view text) {
    if (text.empty())
        return {};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    char32_t first = byte(0);
    size_t length = 1;
    // Decodes a two-byte sequence only when its continuation byte is present. For example C3 A9
    // becomes 0xE9, UpperOf gives 0xC9, and AppendUtf8 writes C3 89.
    if ((first & 0xE0) == 0xC0 && text.size() >= 2 && (byte(1) & 0xC0) == 0x80) {
        first = ((first & 0x1F) << 6) | (byte(1) & 0x3F);
        length = 2;
    } else if (first >= 0x80) {
        return std::string(text);  // outside the mapped ranges (or not UTF-8): unchanged
    }
    std::string result;
    AppendUtf8(result, UpperOf(first));
    result += text.substr(length);
    return result;
}

// Walks the running sum until it passes the draw. With weights {2, 0, 3} the total is 5: draws 0
// and 1 give index 0, draws 2 to 4 give index 2.
int GameUtils::WeightRandom(const std::vector<int>& weights) {
    // Summed in 64 bits, since a few large int weights can exceed INT_MAX.
    int64_t total = 0;
    for (int weight : weights)
        total += weight;
    if (total <= 0)
        return -1;
    int64_t draw;
    if (total <= INT_MAX) {
        draw = engine::Random::Range(0, static_cast<int>(total));
    } else {
        // The total no longer fits the int range call, so two 32-bit draws are joined into 64 bits
        // and reduced to 0..total-1.
        auto& generator = engine::Random::Shared();
        const uint64_t wide =
            (static_cast<uint64_t>(generator.NextUInt()) << 32) | generator.NextUInt();
        draw = static_cast<int64_t>(wide % static_cast<uint64_t>(total));
    }
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // The comparison is strict so that an entry of weight 0 is not chosen when the draw equals
        // the running sum.
        if (running > draw)
            return static_cast<int>(i);
    }
    return -1;
}

void GameUtils::DebugLogState(bool enabled) {
    engine::Debug::SetLogEnabled(enabled);
}

std::optional<std::string> GameUtils::MD5Encrypt(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest sets length to the digest's real size, 16 bytes for MD5, so Hex reads only the
    // filled part of the larger buffer.
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr)) {
        engine::Debug::LogError("MD5Encrypt: the digest failed");
        return std::nullopt;
    }
    return Hex(digest, length);
}

// The parts are joined in this order with nothing between them: user 7, content "ab", time 1000
// and key "k" hash "7ab1000k". The user ID always adds a digit, so the text is not empty and
// nullopt means the digest failed.
std::optional<std::string> GameUtils::GetNetSign(int64_t userID, std::string_view content,
                                                 int64_t currentTimeMillis) {
    const BuildTools::AppConfig* config = BuildTools::AppConfig::Instance();
    const std::string key = config ? config->kozuMd5Key : std::string();
    return MD5Encrypt(std::to_string(userID) + std::string(content) +
                      std::to_string(currentTimeMillis) + key);
}

}  // namespace KozuGames::Utils
