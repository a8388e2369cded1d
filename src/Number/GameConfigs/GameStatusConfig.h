// The player's progress. Every value is mirrored in PlayerPrefs under its SavedKeys key
// and written the moment it changes, so a killed process keeps every finished action.
// Flags marked inverted store 0 for true, so a missing key (a new install) reads as true.
//
// The scene-set switches and prices are plain public fields; the mirrored values are
// reached through their properties (Getter() / set_Getter()) so no write skips the store.
//
// While an action of the board plays, its writes can be held back (HoldWrites) and taken
// together when its result is saved (TakeHeld), so a killed process never keeps the
// action's cost or score without the board it belongs to. Values read from the store are
// clamped to what play can reach: a hand-edited or damaged store cannot make the level
// bar, the score or the level arithmetic overflow.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "Number/Data/PropType.h"

namespace Number {

class GameStatusConfig {
  public:
    // Master switch of the rating prompt (scene-set).
    bool showComment = true;
    // When true, start-up seeds the sound switches from AudioConfig (scene-set).
    bool isPlaying = true;
    // When true, reward buttons and props ask for a rewarded video before granting.
    bool adShow = true;
    // Gold price of Random, Change, PopOne, indexed by PropType.
    std::array<int, 3> propPrice{500, 500, 500};
    // Gold offered by the new-number window.
    int newNumberAward = 100;

    // Loads every mirrored value from its key (missing keys give the defaults).
    void Init();

    bool IsNewPlayer() const { return isNewPlayer_; }
    void set_IsNewPlayer(bool value);  // inverted
    bool IsNewGamePlay() const { return isNewGamePlay_; }
    void set_IsNewGamePlay(bool value);  // inverted
    // True only while the master switch is on and the stored key still allows the prompt.
    bool ShowComment() const;
    void set_ShowComment(bool value);  // inverted; the master switch is not touched

    int Experience() const { return experience_; }
    void set_Experience(int value);
    int Level() const { return level_; }
    void set_Level(int value);
    int Score() const { return score_; }
    int Trophy() const { return trophy_; }
    int Gold() const { return gold_; }
    void set_Gold(int value);
    int HighestId() const { return highestId_; }
    // Clamped: below 2 stores 1, above 25 stores 25.
    void set_HighestId(int value);
    int BackgroundId() const { return bgId_; }
    // Ignored (nothing written) outside 0..8.
    void set_BackgroundId(int value);

    // The span of ids new tiles and replacements are drawn from, given the highest id.
    int RandomMinValue() const;
    int RandomMaxValue() const;
    // Experience needed to finish the current level.
    int MaxExperience() const;

    // Sets the score (0 resets it; negatives floor at 0); a new best also becomes the
    // trophy. Returns new score minus old score.
    int SetScore(int count);
    // Score + count, floored at 0; returns the new score.
    int AddScore(int count);
    // Adds experience, finishing at most one level per call; returns the fill of the level
    // bar (experience / experience needed, with the new level).
    float AddExperience(int count);
    // The price of a prop type 0..2, else 0.
    int GetPropPrice(int type) const;
    int GetPropPrice(PropType type) const { return GetPropPrice(static_cast<int>(type)); }

    // From now on every write is kept in memory until TakeHeld (the getters see it at
    // once). Calling it again while holding changes nothing.
    void HoldWrites() { holding_ = true; }
    bool holdingWrites() const { return holding_; }
    // The held writes (key -> value), and the hold ends: later writes reach the store.
    std::map<std::string, int> TakeHeld();
    // Where a write outside a hold goes: the store itself unless a writer is set (the
    // data manager sends them through its progress commit).
    using Writer = std::function<void(const std::string& key, int value)>;
    void set_Writer(Writer writer) { writer_ = std::move(writer); }

    static constexpr int kBackgroundCount = 9;
    // Far beyond any real run, and low enough that MaxExperience stays an int.
    static constexpr int kMaxLevel = 1000000;

  private:
    void Store(const char* key, int value);
    int Stored(const char* key, int defaultValue) const;

    bool isNewPlayer_ = false;
    bool isNewGamePlay_ = false;
    int experience_ = 0;
    int level_ = 0;
    int score_ = 0;
    int trophy_ = 0;
    int highestId_ = 1;
    int gold_ = 0;
    int bgId_ = 0;
    bool holding_ = false;
    std::map<std::string, int> held_;
    Writer writer_;
};

}  // namespace Number
