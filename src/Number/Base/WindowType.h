// The puzzle's windows, by the slot ViewManager registers them under.
#pragma once

namespace Number {

enum class WindowType {
    NoviceGuide = 0,
    Setting = 1,
    NewNumber = 2,
    LevelUp = 3,
    Revive = 4,
    GameOver = 5,
    SetMold = 6,
    None = 7,
};

}  // namespace Number
