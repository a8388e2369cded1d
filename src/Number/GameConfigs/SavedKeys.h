// The stored-settings keys of the puzzle. The strings are the stored format: several end
// in "kay", and BgSelectIdKey and BackgroundSelectId name the same key.
#pragma once

namespace Number {

class SavedKeys {
  public:
    // Flags stored inverted: 0 (or a missing key) means true.
    static constexpr const char* NewGamePlayKey = "new__game_play_kay";
    static constexpr const char* NewPlayerKey = "new__player_kay";
    static constexpr const char* NoviceGuideKey = "novice__guide_kay";  // declared, unused
    static constexpr const char* ShowCommentKey = "show__comment_kay";
    static constexpr const char* SoundIsOnKey = "sound__is_on_key";
    static constexpr const char* MusicIsOnKey = "music__is_on_key";
    static constexpr const char* ShakeIsOnKey = "shake__is_on_key";
    // 1 when the agreement box is not ticked, which is also the default.
    static constexpr const char* AgreeWithProtocol = "agree__with_protocol_key";
    // 1 when the guest login was chosen.
    static constexpr const char* TouristLoginKey = "tourist__login_kay";

    static constexpr const char* LevelPointKey = "level__point_key";
    static constexpr const char* ExperiencePointKey = "experience__point_key";
    static constexpr const char* ScoreCountKey = "score__count_key";
    static constexpr const char* TrophyCountKey = "trophy__count_key";
    static constexpr const char* HighestIdKey = "highest__id_key";
    static constexpr const char* GoldCountKey = "gold__count_key";
    static constexpr const char* BgSelectIdKey = "background__select_id_key";
    static constexpr const char* BackgroundSelectId = "background__select_id_key";
};

}  // namespace Number
