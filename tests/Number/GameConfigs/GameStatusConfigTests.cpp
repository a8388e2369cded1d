/*
 * Checks the player's stored progress and settings: what a first launch reads, what a setter
 * writes, and how bad stored values load. Values pass through the global PlayerPrefs store, which
 * the fixture empties around each test. Building a config and calling Init stands for a launch, so
 * a second config built later shows what was really stored. Limits apply both when a value is set
 * and when it is loaded.
 */
#include "Number/GameConfigs/GameStatusConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "Engine/Storage/PlayerPrefs.h"
#include "Number/GameConfigs/SavedKeys.h"

namespace Number {
namespace {

using engine::PlayerPrefs;
using engine::PrefEntry;

class GameStatusConfigTest : public ::testing::Test {
  protected:
    // The store outlives a single test, so it is cleared before as well as after. Leftovers would
    // break the checks that compare its whole contents.
    GameStatusConfigTest() { PlayerPrefs::DeleteAll(); }
    ~GameStatusConfigTest() override { PlayerPrefs::DeleteAll(); }

    GameStatusConfig Loaded() {
        GameStatusConfig config;
        config.Init();
        return config;
    }
};

// These strings are the storage format, odd spellings included. Changing one makes values already
// stored under the old string read as absent. BgSelectIdKey and BackgroundSelectId are two names
// for the same key.
TEST(SavedKeysTest, StoredKeyStrings) {
    EXPECT_STREQ(SavedKeys::NewGamePlayKey, "new__game_play_kay");
    EXPECT_STREQ(SavedKeys::NewPlayerKey, "new__player_kay");
    EXPECT_STREQ(SavedKeys::NoviceGuideKey, "novice__guide_kay");
    EXPECT_STREQ(SavedKeys::ShowCommentKey, "show__comment_kay");
    EXPECT_STREQ(SavedKeys::TouristLoginKey, "tourist__login_kay");
    EXPECT_STREQ(SavedKeys::SoundIsOnKey, "sound__is_on_key");
    EXPECT_STREQ(SavedKeys::MusicIsOnKey, "music__is_on_key");
    EXPECT_STREQ(SavedKeys::ShakeIsOnKey, "shake__is_on_key");
    EXPECT_STREQ(SavedKeys::LevelPointKey, "level__point_key");
    EXPECT_STREQ(SavedKeys::ExperiencePointKey, "experience__point_key");
    EXPECT_STREQ(SavedKeys::ScoreCountKey, "score__count_key");
    EXPECT_STREQ(SavedKeys::TrophyCountKey, "trophy__count_key");
    EXPECT_STREQ(SavedKeys::HighestIdKey, "highest__id_key");
    EXPECT_STREQ(SavedKeys::GoldCountKey, "gold__count_key");
    EXPECT_STREQ(SavedKeys::BgSelectIdKey, "background__select_id_key");
    EXPECT_STREQ(SavedKeys::AgreeWithProtocol, "agree__with_protocol_key");
    EXPECT_STREQ(SavedKeys::BackgroundSelectId, "background__select_id_key");
}

TEST_F(GameStatusConfigTest, FirstLaunchReadsAsANewPlayerWithAFreshBoard) {
    const GameStatusConfig config = Loaded();
    // The flags are stored inverted, 0 for true and 1 for false, so an absent key reads as true
    // here.
    EXPECT_TRUE(config.IsNewPlayer());
    EXPECT_TRUE(config.IsNewGamePlay());
    EXPECT_TRUE(config.ShowComment());
    EXPECT_EQ(config.HighestId(), 1);
    EXPECT_EQ(config.Level(), 0);
    EXPECT_EQ(config.Experience(), 0);
    EXPECT_EQ(config.Score(), 0);
    EXPECT_EQ(config.Trophy(), 0);
    EXPECT_EQ(config.Gold(), 0);
    EXPECT_EQ(config.BackgroundId(), 0);
    EXPECT_TRUE(PlayerPrefs::Entries().empty());  // reading writes nothing
}

struct SetterCase {
    const char* name;
    std::function<void(GameStatusConfig&)> set;
    // An empty list means the setter must leave the store untouched, as with background ids
    // outside 0 to 8.
    std::vector<PrefEntry> stored;  // the whole store afterwards, sorted by key
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class GameStatusSetterTest : public GameStatusConfigTest,
                             public ::testing::WithParamInterface<SetterCase> {};

TEST_P(GameStatusSetterTest, WritesExactlyItsKey) {
    GameStatusConfig config = Loaded();
    GetParam().set(config);
    // Comparing all entries also catches a setter that writes some other key besides its own.
    EXPECT_EQ(PlayerPrefs::Entries(), GetParam().stored);

    // What was written is what the next launch reads.
    const GameStatusConfig reloaded = Loaded();
    EXPECT_EQ(reloaded.IsNewPlayer(), config.IsNewPlayer());
    EXPECT_EQ(reloaded.IsNewGamePlay(), config.IsNewGamePlay());
    EXPECT_EQ(reloaded.ShowComment(), config.ShowComment());
    EXPECT_EQ(reloaded.Experience(), config.Experience());
    EXPECT_EQ(reloaded.Level(), config.Level());
    EXPECT_EQ(reloaded.Score(), config.Score());
    EXPECT_EQ(reloaded.Trophy(), config.Trophy());
    EXPECT_EQ(reloaded.Gold(), config.Gold());
    EXPECT_EQ(reloaded.HighestId(), config.HighestId());
    EXPECT_EQ(reloaded.BackgroundId(), config.BackgroundId());
}

// Flag cases store 0 for true and 1 for false. Highest ids are held to 1 to 25, so 0 stores 1 and
// 40 stores 25. A score of 50 on an empty store is also a new best and writes two keys, while a
// reset writes the score alone. The case names become test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Setters, GameStatusSetterTest,
    ::testing::Values(
        SetterCase{
            "NewPlayerOn", [](auto& c) { c.set_IsNewPlayer(true); }, {{"new__player_kay", 0}}},
        SetterCase{
            "NewPlayerOff", [](auto& c) { c.set_IsNewPlayer(false); }, {{"new__player_kay", 1}}},
        SetterCase{"NewGamePlayOn",
                   [](auto& c) { c.set_IsNewGamePlay(true); },
                   {{"new__game_play_kay", 0}}},
        SetterCase{"NewGamePlayOff",
                   [](auto& c) { c.set_IsNewGamePlay(false); },
                   {{"new__game_play_kay", 1}}},
        SetterCase{
            "CommentOff", [](auto& c) { c.set_ShowComment(false); }, {{"show__comment_kay", 1}}},
        SetterCase{
            "CommentOn", [](auto& c) { c.set_ShowComment(true); }, {{"show__comment_kay", 0}}},
        SetterCase{
            "Experience", [](auto& c) { c.set_Experience(120); }, {{"experience__point_key", 120}}},
        SetterCase{"Level", [](auto& c) { c.set_Level(3); }, {{"level__point_key", 3}}},
        SetterCase{"Gold", [](auto& c) { c.set_Gold(900); }, {{"gold__count_key", 900}}},
        SetterCase{
            "HighestZeroStoresOne", [](auto& c) { c.set_HighestId(0); }, {{"highest__id_key", 1}}},
        SetterCase{"HighestTwo", [](auto& c) { c.set_HighestId(2); }, {{"highest__id_key", 2}}},
        SetterCase{"HighestFortyStoresTwentyFive",
                   [](auto& c) { c.set_HighestId(40); },
                   {{"highest__id_key", 25}}},
        SetterCase{"Background",
                   [](auto& c) { c.set_BackgroundId(8); },
                   {{"background__select_id_key", 8}}},
        SetterCase{"BackgroundNineIgnored", [](auto& c) { c.set_BackgroundId(9); }, {}},
        SetterCase{"BackgroundMinusOneIgnored", [](auto& c) { c.set_BackgroundId(-1); }, {}},
        SetterCase{"NewBestScore",
                   [](auto& c) { c.SetScore(50); },
                   {{"score__count_key", 50}, {"trophy__count_key", 50}}},
        SetterCase{"ScoreReset", [](auto& c) { c.SetScore(0); }, {{"score__count_key", 0}}},
        SetterCase{"LevelUp",
                   [](auto& c) { c.AddExperience(1000); },
                   {{"experience__point_key", 0}, {"level__point_key", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStatusConfigTest, ScoreFloorsAtZeroAndRaisesTheTrophyOnlyOnANewBest) {
    GameStatusConfig config = Loaded();
    // SetScore returns the change in score, while AddScore returns the new total. That is why the
    // reset two lines down gives -120.
    EXPECT_EQ(config.SetScore(120), 120);
    EXPECT_EQ(config.Trophy(), 120);
    EXPECT_EQ(config.SetScore(0), -120);  // reset, trophy kept
    EXPECT_EQ(config.Score(), 0);
    EXPECT_EQ(config.Trophy(), 120);
    EXPECT_EQ(config.AddScore(20), 20);
    // 20 - 50 would be -30. The score stops at 0, and the returned total is the floored one.
    EXPECT_EQ(config.AddScore(-50), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::ScoreCountKey, -1), 0);
    // The score is already 0 and -30 is floored to 0, so the change is 0.
    EXPECT_EQ(config.SetScore(-30), 0);
    // 130 beats the best of 120, so the trophy moves up with it. The earlier total of 20 did not.
    EXPECT_EQ(config.AddScore(130), 130);
    EXPECT_EQ(config.Trophy(), 130);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::TrophyCountKey), 130);
    // Sums stay inside int.
    EXPECT_EQ(config.AddScore(2147483647), 2147483647);
}

TEST_F(GameStatusConfigTest, ExperienceFinishesAtMostOneLevelPerCall) {
    GameStatusConfig config = Loaded();
    EXPECT_EQ(config.MaxExperience(), 1000);
    // The return value is the filled share of the current level's bar: 999 of 1000.
    EXPECT_FLOAT_EQ(config.AddExperience(999), 0.999f);
    EXPECT_EQ(config.Level(), 0);
    EXPECT_FLOAT_EQ(config.AddExperience(1), 0.0f);  // exactly full: next level
    EXPECT_EQ(config.Level(), 1);
    EXPECT_EQ(config.MaxExperience(), 1200);

    config.set_Level(0);
    config.set_Experience(0);
    // 5000 pays the 1000 for level 0 and leaves 4000. That would cover the 1200 of level 1 too,
    // but one call finishes one level at most, so the returned share is about 3.33 and callers
    // have to expect values above 1.
    EXPECT_FLOAT_EQ(config.AddExperience(5000), 4000.0f / 1200.0f);
    EXPECT_EQ(config.Level(), 1);
    EXPECT_EQ(config.Experience(), 4000);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::ExperiencePointKey), 4000);
}

TEST_F(GameStatusConfigTest, SpawnAndReplaceRangesFollowTheHighestId) {
    GameStatusConfig config = Loaded();
    struct Case {
        int highest, min, max;
    };
    // The lower end is the highest id minus 8, but at least 1, and the upper end is 4 above it.
    // For 9 that gives 1 to 5, for 12 it gives 4 to 8, and for 25 it gives 17 to 21.
    for (const Case c :
         {Case{1, 1, 5}, Case{9, 1, 5}, Case{10, 2, 6}, Case{12, 4, 8}, Case{25, 17, 21}}) {
        config.set_HighestId(c.highest);
        EXPECT_EQ(config.RandomMinValue(), c.min) << c.highest;
        EXPECT_EQ(config.RandomMaxValue(), c.max) << c.highest;
    }
}

TEST_F(GameStatusConfigTest, PropPricesByType) {
    GameStatusConfig config = Loaded();
    // The list is ordered Random, Change, PopOne. A type without an entry, such as None or -1,
    // costs 0.
    config.propPrice = {100, 200, 300};
    EXPECT_EQ(config.GetPropPrice(PropType::Random), 100);
    EXPECT_EQ(config.GetPropPrice(PropType::Change), 200);
    EXPECT_EQ(config.GetPropPrice(PropType::PopOne), 300);
    EXPECT_EQ(config.GetPropPrice(PropType::None), 0);
    EXPECT_EQ(config.GetPropPrice(-1), 0);
}

TEST_F(GameStatusConfigTest, TheCommentPromptNeedsTheSwitchAndTheKey) {
    GameStatusConfig config = Loaded();
    // Both the public field and the stored flag must be on. Turning the field off hides the prompt
    // without touching the stored flag, so turning it on again is enough to bring it back.
    config.showComment = false;
    EXPECT_FALSE(config.ShowComment());
    config.showComment = true;
    EXPECT_TRUE(config.ShowComment());
    config.set_ShowComment(false);
    EXPECT_FALSE(config.ShowComment());
    EXPECT_TRUE(config.showComment);  // the scene's switch is not the stored one
    // A fresh config still reads false, because set_ShowComment wrote the flag to the store.
    EXPECT_FALSE(Loaded().ShowComment());
}

TEST_F(GameStatusConfigTest, OutOfRangeStoredValuesLoadAsTheNearestValidOnes) {
    PlayerPrefs::SetInt(SavedKeys::HighestIdKey, 99);
    PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, 12);
    PlayerPrefs::SetInt(SavedKeys::NewPlayerKey, 1);
    PlayerPrefs::SetInt(SavedKeys::NewGamePlayKey, 1);
    const GameStatusConfig config = Loaded();
    EXPECT_EQ(config.HighestId(), 25);
    // An unknown background falls back to 0, not to the last id, 8. The highest id above is
    // clamped instead, from 99 to 25.
    EXPECT_EQ(config.BackgroundId(), 0);
    EXPECT_FALSE(config.IsNewPlayer());
    EXPECT_FALSE(config.IsNewGamePlay());
}

// Values play never stores (a hand-edited or damaged store) load as the nearest reachable
// ones, so nothing drawn or added from them can overflow.
TEST_F(GameStatusConfigTest, UnreachableStoredProgressLoadsClamped) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // At the int limit, experience loads as one less than 200001000, so the bar is just short of
    // full. Negative values load as 0. A best score of 100 under a score of 700 is lifted to 700,
    // since the best cannot be lower than the current score.
    const struct {
        const char* what;
        int level, experience, score, trophy, gold;
        int wantLevel, wantExperience, wantScore, wantTrophy, wantGold;
    } cases[] = {
        {"at the int limit", kMax, kMax, kMax, kMax, kMax, GameStatusConfig::kMaxLevel,
         200001000 - 1, kMax, kMax, kMax},
        {"negative", -5, -1, -10, kMin, -500, 0, 0, 0, 0, 0},
        {"best below the score", 3, 5, 700, 100, 0, 3, 5, 700, 700, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All five keys are rewritten for each case, so nothing added at the end of the previous
        // one carries over.
        PlayerPrefs::SetInt(SavedKeys::LevelPointKey, c.level);
        PlayerPrefs::SetInt(SavedKeys::ExperiencePointKey, c.experience);
        PlayerPrefs::SetInt(SavedKeys::ScoreCountKey, c.score);
        PlayerPrefs::SetInt(SavedKeys::TrophyCountKey, c.trophy);
        PlayerPrefs::SetInt(SavedKeys::GoldCountKey, c.gold);
        GameStatusConfig config = Loaded();
        EXPECT_EQ(config.Level(), c.wantLevel);
        EXPECT_EQ(config.Experience(), c.wantExperience);
        EXPECT_EQ(config.Score(), c.wantScore);
        EXPECT_EQ(config.Trophy(), c.wantTrophy);
        EXPECT_EQ(config.Gold(), c.wantGold);
        // A merge's score and experience on top stay in range.
        EXPECT_EQ(config.AddScore(64), std::min<int64_t>(int64_t{c.wantScore} + 64, kMax));
        // In the first case the level is already at its maximum and the bar one point short of
        // full. Adding 64 must neither raise the level nor fill the bar, so the experience has to
        // stop below MaxExperience.
        const float fill = config.AddExperience(64);
        EXPECT_GE(fill, 0.0f);
        EXPECT_LE(fill, 1.0f);
        EXPECT_LT(config.Experience(), config.MaxExperience());
        EXPECT_LE(config.Level(), GameStatusConfig::kMaxLevel);
    }
}

}  // namespace
}  // namespace Number
