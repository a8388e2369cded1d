// The callbacks through which the board controller tells the game panel what changed.
// Each may be unset.
#pragma once

#include <functional>

#include "Number/Data/PropType.h"

namespace Number {

struct GameContentEvent {
    std::function<void(int)> HighestScoreUpdate;  // the best score rose
    std::function<void(int)> NumberUpdate;        // a new highest number id
    std::function<void()> NumberBgUpdate;         // the tile background changed
    std::function<void(int)> ScoreUpdate;
    std::function<void(int, bool)> GoldUpdate;       // declared; the board does not raise it
    std::function<void(int, float)> LevelUpdate;     // level, fill of the level bar
    std::function<void(bool)> SetPropClickStatus;    // touch went on or off
    std::function<void(PropType)> SetPropStatus;     // a prop was armed or disarmed
    std::function<void(int, int)> SetReplaceTarget;  // id to replace, highest choice; -1, -1 ends
};

}  // namespace Number
