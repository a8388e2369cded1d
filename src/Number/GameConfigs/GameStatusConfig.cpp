/*
 * Caches the player's progress in fields and writes changes through to PlayerPrefs. Init has to
 * run before the values are used, because AddScore and AddExperience compute from the cached
 * fields and would otherwise store results based on the defaults. Score changes go through
 * SetScore, which also keeps the trophy at the best score, and experience gains go through the
 * level and experience setters. Sums are formed in 64 bits and clamped before they are stored.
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

// For example, -3 and 1 both give 1, while 30 gives 25.
int ClampHighestId(int value) {
    return value < 2 ? 1 : std::min(value, kHighestNumberId);
}

bool IsBackgroundId(int value) {
    return value >= 0 && value < GameStatusConfig::kBackgroundCount;
}

}  // namespace

void GameStatusConfig::Init() {
    isNewPlayer_ = PlayerPrefs::GetInt(SavedKeys::NewPlayerKey, 0) == 0;
    isNewGamePlay_ = PlayerPrefs::GetInt(SavedKeys::NewGamePlayKey, 0) == 0;
    experience_ = PlayerPrefs::GetInt(SavedKeys::ExperiencePointKey, 0);
    level_ = PlayerPrefs::GetInt(SavedKeys::LevelPointKey, 0);
    score_ = PlayerPrefs::GetInt(SavedKeys::ScoreCountKey, 0);
    trophy_ = PlayerPrefs::GetInt(SavedKeys::TrophyCountKey, 0);
    gold_ = PlayerPrefs::GetInt(SavedKeys::GoldCountKey, 0);
    // The setters never store values outside these ranges; a hand-edited store could.
    highestId_ = ClampHighestId(PlayerPrefs::GetInt(SavedKeys::HighestIdKey, 1));
    const int bgId = PlayerPrefs::GetInt(SavedKeys::BgSelectIdKey, 0);
    bgId_ = IsBackgroundId(bgId) ? bgId : 0;
}

void GameStatusConfig::set_IsNewPlayer(bool value) {
    isNewPlayer_ = value;
    PlayerPrefs::SetInt(SavedKeys::NewPlayerKey, InvertedFlag(value));
}

void GameStatusConfig::set_IsNewGamePlay(bool value) {
    isNewGamePlay_ = value;
    PlayerPrefs::SetInt(SavedKeys::NewGamePlayKey, InvertedFlag(value));
}

// Unlike the other two inverted flags, this one has no cached field, so the store is read when the
// switch is on.
bool GameStatusConfig::ShowComment() const {
    return showComment && PlayerPrefs::GetInt(SavedKeys::ShowCommentKey, 0) == 0;
}

void GameStatusConfig::set_ShowComment(bool value) {
    PlayerPrefs::SetInt(SavedKeys::ShowCommentKey, InvertedFlag(value));
}

void GameStatusConfig::set_Experience(int value) {
    experience_ = value;
    PlayerPrefs::SetInt(SavedKeys::ExperiencePointKey, value);
}

void GameStatusConfig::set_Level(int value) {
    level_ = value;
    PlayerPrefs::SetInt(SavedKeys::LevelPointKey, value);
}

void GameStatusConfig::set_Gold(int value) {
    gold_ = value;
    PlayerPrefs::SetInt(SavedKeys::GoldCountKey, value);
}

void GameStatusConfig::set_HighestId(int value) {
    // Clamped before both writes, so the field and the store hold the same value.
    highestId_ = ClampHighestId(value);
    PlayerPrefs::SetInt(SavedKeys::HighestIdKey, highestId_);
}

void GameStatusConfig::set_BackgroundId(int value) {
    if (!IsBackgroundId(value))
        return;
    bgId_ = value;
    PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, value);
}

int GameStatusConfig::RandomMinValue() const {
    return BoardRules::SpawnMinId(highestId_);
}

// The result stays at 5 up to a highest id of 9, then trails it by 4: 10 gives 6 and 25 gives 21.
int GameStatusConfig::RandomMaxValue() const {
    return highestId_ >= 10 ? highestId_ - 4 : 5;
}

// Level 0 needs 1000 and level 3 needs 1600.
int GameStatusConfig::MaxExperience() const {
    return ClampToInt(int64_t{level_} * 200 + 1000);
}

// With score 300 and trophy 500, SetScore(650) raises both to 650 and returns 350. SetScore(0)
// from 300 returns -300 and leaves the trophy alone.
int GameStatusConfig::SetScore(int count) {
    const int oldScore = score_;
    score_ = count == 0 ? 0 : std::max(count, 0);
    if (score_ > trophy_) {
        trophy_ = score_;
        // The leaderboard upload (score_ - oldScore) has no service on this platform.
        PlayerPrefs::SetInt(SavedKeys::TrophyCountKey, trophy_);
    }
    PlayerPrefs::SetInt(SavedKeys::ScoreCountKey, score_);
    return ClampToInt(int64_t{score_} - oldScore);
}

// A loss larger than the score ends at 0: 50 with a count of -80 gives 0.
int GameStatusConfig::AddScore(int count) {
    SetScore(std::max(0, ClampToInt(int64_t{score_} + count)));
    return score_;
}

float GameStatusConfig::AddExperience(int count) {
    int64_t total = int64_t{experience_} + count;
    // Read before the level rises, because the cost to subtract is that of the level being
    // finished. From level 0 with 900 experience, a gain of 300 makes 1200, leaving level 1 with
    // 200.
    const int64_t need = MaxExperience();
    if (total >= need) {
        set_Level(level_ + 1);
        total -= need;
    }
    set_Experience(ClampToInt(total));
    // The need is computed again for the new level, so that example returns 200 / 1200. After a
    // very large gain the fill can exceed 1, and the surplus counts towards the next call.
    return static_cast<float>(experience_) / static_cast<float>(MaxExperience());
}

int GameStatusConfig::GetPropPrice(int type) const {
    if (type < 0 || type >= static_cast<int>(propPrice.size()))
        return 0;
    return propPrice[static_cast<size_t>(type)];
}

}  // namespace Number
