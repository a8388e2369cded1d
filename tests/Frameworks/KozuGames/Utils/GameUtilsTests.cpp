/*
 * Checks the game's helper functions: device and account ids kept in PlayerPrefs, a weighted draw,
 * MD5, date arithmetic and small text builders. Where a result depends on outside state, the test
 * pins it first: the clock through SetClock, the seed through InitState and the zone through TZ.
 * The id tests rely on the order of their steps, since each step builds on what the previous one
 * stored.
 */
#include "Frameworks/KozuGames/Utils/GameUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "../../BridgeFixture.h"
#include "Engine/Core/Random.h"

namespace KozuGames::Utils {
namespace {

using android::AndroidHost;
using android::DesktopHost;

class GameUtilsTest : public frameworks::testing::BridgeFixture {};

TEST_F(GameUtilsTest, TheUdidIsMadeOnceAndSurvivesARestart) {
    // A file on disk lets closing and reopening the preferences act as a restart of the game.
    const auto prefsFile = dir / "prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefsFile));
    GameUtils::SetClock([] { return int64_t{1700000000123}; });
    const std::string udid = GameUtils::GetUDID();
    // The pattern is a random UUID, with version digit 4 and a variant digit of 8, 9, a or b,
    // followed by a hyphen and the creation time in milliseconds.
    EXPECT_TRUE(std::regex_match(
        udid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
                         "-1700000000123")))
        << udid;
    EXPECT_EQ(udid.size(), 36u + 1 + 13);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameUtils::CommonUtils_UDID), udid);
    // A later clock exposes an id that is built again, because its ending would change to
    // 1800000000000.
    GameUtils::SetClock([] { return int64_t{1800000000000}; });
    EXPECT_EQ(GameUtils::GetUDID(), udid);

    engine::PlayerPrefs::Close();  // the next run
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefsFile));
    EXPECT_EQ(GameUtils::GetUDID(), udid);
    GameUtils::SetUDID("given");
    EXPECT_EQ(GameUtils::GetUDID(), "given");
    engine::PlayerPrefs::Close();
}

TEST_F(GameUtilsTest, AccountIsTheAndroidIdElseAStoredGeneratedId) {
    EXPECT_EQ(GameUtils::GetAccount(), DesktopHost::AndroidId());
    // While the device answers with an Android ID, nothing is stored, so a generated id cannot
    // take its place later.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameUtils::kAccountKey));

    // A device whose settings answer no Android ID.
    android::HostClass secure{DesktopHost::kSettingsSecure, {}, {}, {}};
    secure.Static("getString", {android::JavaKind::Object, android::JavaKind::String},
                  android::JavaKind::String,
                  [](const android::JavaArgs&) { return android::JavaValue(); });
    AndroidHost::RegisterClass(std::move(secure));
    // A null answer leads to 32 generated hex digits, which are stored so that later calls agree.
    const std::string account = GameUtils::GetAccount();
    EXPECT_TRUE(std::regex_match(account, std::regex("[0-9a-f]{32}"))) << account;
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameUtils::kAccountKey), account);
    EXPECT_EQ(GameUtils::GetAccount(), account);

    // With the class gone the lookup throws instead of answering null; the error is logged and the
    // stored account is still returned.
    AndroidHost::RemoveClass(DesktopHost::kSettingsSecure);  // the read fails outright
    EXPECT_EQ(GameUtils::GetAccount(), account);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetAccount Error"));
}

TEST_F(GameUtilsTest, UserLabelIsAbsentUntilStored) {
    EXPECT_EQ(GameUtils::GetUserLabel(), std::nullopt);
    engine::PlayerPrefs::SetString(GameUtils::kUserLabelKey, "");
    EXPECT_EQ(GameUtils::GetUserLabel(), "");
    engine::PlayerPrefs::SetString(GameUtils::kUserLabelKey, "B");
    EXPECT_EQ(GameUtils::GetUserLabel(), "B");
}

TEST_F(GameUtilsTest, WeightedDrawFollowsTheWeights) {
    // A fixed seed makes the counts below repeatable, so their margins cannot fail by chance from
    // run to run.
    engine::Random::InitState(7);
    // Entries of weight 0 must not be drawn, which leaves index 1 as the one possible answer.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(GameUtils::WeightRandom({0, 5, 0}), 1);
    EXPECT_EQ(GameUtils::WeightRandom({}), -1);
    EXPECT_EQ(GameUtils::WeightRandom({0, 0}), -1);
    EXPECT_EQ(GameUtils::WeightRandom({-3, 1}), -1) << "no positive sum";

    std::vector<int> counts(3);
    // The checked access throws if the draw ever answers -1, where plain indexing would write out
    // of bounds.
    for (int i = 0; i < 30000; ++i)
        ++counts.at(GameUtils::WeightRandom({1, 2, 3}));
    // The weights sum to 6, so 30000 draws should give 5000, 10000 and 15000. The standard
    // deviations are about 65, 82 and 87, and each margin is more than five times as wide.
    EXPECT_NEAR(counts[0], 5000, 400);
    EXPECT_NEAR(counts[1], 10000, 500);
    EXPECT_NEAR(counts[2], 15000, 500);

    // Three times 1073741824 is 3221225472, above the int limit of 2147483647, so the sum needs a
    // wider type.
    std::vector<int> big(3, 0x40000000);  // a sum beyond int
    for (int i = 0; i < 100; ++i) {
        const int index = GameUtils::WeightRandom(big);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
    }
}

TEST_F(GameUtilsTest, Md5OfUtf8Text) {
    EXPECT_EQ(GameUtils::MD5Encrypt("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(GameUtils::MD5Encrypt("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(GameUtils::MD5Encrypt("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    // Empty text gives no value, although MD5 itself defines a digest for it.
    EXPECT_EQ(GameUtils::MD5Encrypt(""), std::nullopt);
}

TEST_F(GameUtilsTest, TimeHelpers) {
    GameUtils::SetClock([] { return int64_t{42}; });
    EXPECT_EQ(GameUtils::CurrentTimeMillis(), 42);
    // A null clock brings back the real time, which the next check can only bound from below.
    GameUtils::SetClock(nullptr);
    EXPECT_GT(GameUtils::CurrentTimeMillis(), int64_t{1600000000000});

    using Kind = DateTimeKind;
    const DateTime late{2024, 2, 28, 23, 59, 59, 0, Kind::Utc};
    const DateTime early{2024, 3, 1, 0, 0, 1, 0, Kind::Utc};
    // Just over 24 hours lie between the two, but the dates are two apart because 29 February
    // falls between them.
    EXPECT_EQ(GameUtils::GetTimeIntervalDays(late, early), 2) << "date parts only (leap year)";
    EXPECT_EQ(GameUtils::GetTimeIntervalDays(early, late), -2);
    EXPECT_EQ(GameUtils::GetTimeIntervalDays(late, late), 0);
    // Only 13 hours apart, yet midnight is crossed, so this counts as one day.
    EXPECT_EQ(GameUtils::GetTimeIntervalDays(DateTime{2023, 12, 31, 12, 0, 0, 0, Kind::Local},
                                             DateTime{2024, 1, 1, 1, 0, 0, 0, Kind::Local}),
              1);

    EXPECT_EQ(GameUtils::ToUnixTimestamp(GameUtils::Jan1st1970), 0);
    EXPECT_EQ(GameUtils::ToUnixTimestamp(DateTime{2024, 3, 1, 0, 0, 1, 0, Kind::Utc}), 1709251201);

    // Local and unspecified date-times go through the zone; pin one for the test.
    const char* savedZone = ::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = savedZone ? savedZone : "";
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    // Shanghai is eight hours ahead of UTC, so 08:00 there is the epoch; an unspecified kind is
    // treated as local.
    EXPECT_EQ(GameUtils::ToUnixTimestamp(DateTime{1970, 1, 1, 8, 0, 0, 0, Kind::Unspecified}), 0);
    EXPECT_EQ(GameUtils::ToUnixTimestamp(DateTime{1970, 1, 1, 8, 0, 0, 0, Kind::Local}), 0);
    const DateTime local = GameUtils::ToLocalDateTime(1709251201);
    EXPECT_EQ(local, (DateTime{2024, 3, 1, 8, 0, 1, 0, Kind::Local}));
    EXPECT_EQ(GameUtils::ToUnixTimestamp(local), 1709251201);
    // The zone belongs to the whole process. A variable that was absent is removed again, not set
    // to empty, and tzset makes the C library notice the change.
    if (savedZone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(GameUtilsTest, DictionaryToJsonWritesPairsUnescaped) {
    EXPECT_EQ(
        GameUtils::DictionaryToJson(std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}),
        R"({"a": "1","b": "2"})");
    EXPECT_EQ(GameUtils::DictionaryToJson(std::map<std::string, std::string>{}), "{}");
    // A vector keeps "z" ahead of "a", where a map would sort them by key.
    EXPECT_EQ(GameUtils::DictionaryToJson(
                  std::vector<std::pair<std::string, std::string>>{{"z", "q\"x"}, {"a", "1"}}),
              R"({"z": "q"x","a": "1"})")
        << "insertion order, nothing escaped";
}

TEST_F(GameUtilsTest, CapitializeUpperCasesTheFirstCharacter) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Most of these first letters take two bytes in UTF-8, so the character must be converted
    // whole, not byte by byte. "ÿ" is a special case, as its capital lies outside the Latin-1
    // range. Digits and Chinese characters have no capital and pass through.
    for (const Case& c : std::vector<Case>{{"hello", "Hello"},
                                           {"Hello", "Hello"},
                                           {"", ""},
                                           {"1abc", "1abc"},
                                           {"élan", "Élan"},
                                           {"ÿ", "Ÿ"},
                                           {"ł", "Ł"},
                                           {"ā", "Ā"},
                                           {"ω", "Ω"},
                                           {"ёж", "Ёж"},
                                           {"привет", "Привет"},
                                           {"中文", "中文"}}) {
        EXPECT_EQ(GameUtils::Capitialize(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace KozuGames::Utils
