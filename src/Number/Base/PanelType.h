// The puzzle's full-screen panels, by the slot ViewManager registers them under.
#pragma once

namespace Number {

enum class PanelType {
    Background = 0,
    Game = 1,
    Login = 2,
    None = 3,
};

}  // namespace Number
