// Seed values of the three sound switches, used when start-up seeds them.
#pragma once

namespace Number {

struct AudioConfig {
    bool sound = true;
    bool music = true;
    bool shake = true;
};

}  // namespace Number
