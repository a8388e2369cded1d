// Login state of one run; never saved.
#pragma once

namespace Number {

struct LoginConfig {
    bool needLogin = false;     // the login buttons must be shown
    bool login = false;         // a login is considered done
    bool touristLogin = false;  // the player chose the guest login
    bool isTourist = false;     // copy of touristLogin taken when the game panel opens
};

}  // namespace Number
