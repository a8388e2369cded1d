/*
 * Holds the player's progress in memory and mirrors each change to the settings store. Init loads
 * the fields and clamps them; after that a setter updates its field and passes the same value to
 * Store, which sends it to the held map, the writer or PlayerPrefs. SetScore and AddExperience
 * build on this and keep linked values together: score with trophy, experience with level. Init
 * has to run before the getters mean anything, since the fields start at plain defaults.
 */
#include "Number/GameConfigs/GameStatusConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Game/BoardRules.h"
#include "Number/GameConfigs/SavedKeys.h"

namespace Number {
namespace {

using engine::PlayerPrefs;

int InvertedFlag(bool value) {
    return value ? 0 : 1;
}

// Sums of progress values stay inside int instead of wrapping.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int ClampHighestId(int value) {
    return value < 2 ? 1 : std::min(value, kHighestNumberId);
}

bool IsBackgroundId(int value) {
    return value >= 0 && value < GameStatusConfig::kBackgroundCount;
}

}  // namespace

void GameStatusConfig::Init() {
    // A reload also drops an open hold: writes that were held and not taken are discarded, so the
    // fields again match the store.
    holding_ = false;
    held_.clear();
    isNewPlayer_ = PlayerPrefs::GetInt(SavedKeys::NewPlayerKey, 0) == 0;
    isNewGamePlay_ = PlayerPrefs::GetInt(SavedKeys::NewGamePlayKey, 0) == 0;
    // Play never stores values outside these ranges; a hand-edited or damaged store could,
    // and the panel and the level arithmetic rely on them.
    level_ = std::clamp(PlayerPrefs::GetInt(SavedKeys::LevelPointKey, 0), 0, kMaxLevel);
    // The upper bound comes from level_, so the level must be loaded first. At level 3 the need is
    // 1600, and a stored 5000 loads as 1599, just short of a full bar.
    experience_ =
        std::clamp(PlayerPrefs::GetInt(SavedKeys::ExperiencePointKey, 0), 0, MaxExperience() - 1);
    score_ = std::max(0, PlayerPrefs::GetInt(SavedKeys::ScoreCountKey, 0));
    // The trophy is never loaded below the score: score 900 with trophy 400 gives trophy 900.
    trophy_ = std::max(score_, PlayerPrefs::GetInt(SavedKeys::TrophyCountKey, 0));
    gold_ = std::max(0, PlayerPrefs::GetInt(SavedKeys::GoldCountKey, 0));
    highestId_ = ClampHighestId(PlayerPrefs::GetInt(SavedKeys::HighestIdKey, 1));
    const int bgId = PlayerPrefs::GetInt(SavedKeys::BgSelectIdKey, 0);
    bgId_ = IsBackgroundId(bgId) ? bgId : 0;
}

void GameStatusConfig::Store(const char* key, int value) {
    // A hold takes precedence over the writer. The map keeps one entry per key, so repeated writes
    // during a hold leave just the last value.
    if (holding_)
        held_[key] = value;
    else if (writer_)
        writer_(key, value);
    else
        PlayerPrefs::SetInt(key, value);
}

int GameStatusConfig::Stored(const char* key, int defaultValue) const {
    // ShowComment has no field of its own, so a held value must be found here before the store is
    // asked.
    if (auto it = held_.find(key); it != held_.end())
        return it->second;
    return PlayerPrefs::GetInt(key, defaultValue);
}

std::map<std::string, int> GameStatusConfig::TakeHeld() {
    holding_ = false;
    std::map<std::string, int> held;
    // The swap leaves held_ empty for the next hold. Nothing is written here; the caller now owns
    // the values and has to save them.
    held.swap(held_);
    return held;
}

void GameStatusConfig::set_IsNewPlayer(bool value) {
    isNewPlayer_ = value;
    Store(SavedKeys::NewPlayerKey, InvertedFlag(value));
}

void GameStatusConfig::set_IsNewGamePlay(bool value) {
    isNewGamePlay_ = value;
    Store(SavedKeys::NewGamePlayKey, InvertedFlag(value));
}

bool GameStatusConfig::ShowComment() const {
    return showComment && Stored(SavedKeys::ShowCommentKey, 0) == 0;
}

void GameStatusConfig::set_ShowComment(bool value) {
    Store(SavedKeys::ShowCommentKey, InvertedFlag(value));
}

void GameStatusConfig::set_Experience(int value) {
    experience_ = value;
    Store(SavedKeys::ExperiencePointKey, value);
}

void GameStatusConfig::set_Level(int value) {
    level_ = value;
    Store(SavedKeys::LevelPointKey, value);
}

void GameStatusConfig::set_Gold(int value) {
    gold_ = value;
    Store(SavedKeys::GoldCountKey, value);
}

void GameStatusConfig::set_HighestId(int value) {
    highestId_ = ClampHighestId(value);
    Store(SavedKeys::HighestIdKey, highestId_);
}

void GameStatusConfig::set_BackgroundId(int value) {
    if (!IsBackgroundId(value))
        return;
    bgId_ = value;
    Store(SavedKeys::BgSelectIdKey, value);
}

int GameStatusConfig::RandomMinValue() const {
    return BoardRules::SpawnMinId(highestId_);
}

int GameStatusConfig::RandomMaxValue() const {
    // Highest id 9 gives 5, 10 gives 6 and 25 gives 21, so the upper end never drops below 5.
    return highestId_ >= 10 ? highestId_ - 4 : 5;
}

int GameStatusConfig::MaxExperience() const {
    // Level 0 needs 1000 and each level adds 200, so level 5 needs 2000 and kMaxLevel needs
    // 200001000. The 64-bit product matters because set_Level takes any int.
    return ClampToInt(int64_t{level_} * 200 + 1000);
}

int GameStatusConfig::SetScore(int count) {
    const int oldScore = score_;
    // A lower score leaves the trophy alone. With score 500 and trophy 800, SetScore(900) raises
    // both to 900 and returns 400; a later SetScore(0) returns -900 and keeps trophy 900.
    score_ = count == 0 ? 0 : std::max(count, 0);
    if (score_ > trophy_) {
        trophy_ = score_;
        // The leaderboard upload (score_ - oldScore) has no service on this platform.
        Store(SavedKeys::TrophyCountKey, trophy_);
    }
    Store(SavedKeys::ScoreCountKey, score_);
    return ClampToInt(int64_t{score_} - oldScore);
}

int GameStatusConfig::AddScore(int count) {
    SetScore(std::max(0, ClampToInt(int64_t{score_} + count)));
    return score_;
}

float GameStatusConfig::AddExperience(int count) {
    int64_t total = int64_t{experience_} + count;
    // Read before set_Level, because MaxExperience depends on level_ and the finished level's need
    // is what gets subtracted.
    const int64_t need = MaxExperience();
    if (total >= need && level_ < kMaxLevel) {
        set_Level(level_ + 1);
        total -= need;
    } else if (level_ >= kMaxLevel) {
        total = std::min(total, need - 1);  // the last level's bar stays short of full
    }
    set_Experience(ClampToInt(total));
    // MaxExperience is asked again for the new level. From level 0 with 900 experience, adding 300
    // gives 1200, leaves 200 at level 1 and returns 200 / 1200, about 0.17.
    return static_cast<float>(experience_) / static_cast<float>(MaxExperience());
}

int GameStatusConfig::GetPropPrice(int type) const {
    if (type < 0 || type >= static_cast<int>(propPrice.size()))
        return 0;
    return propPrice[static_cast<size_t>(type)];
}

}  // namespace Number
