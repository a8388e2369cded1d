// Text lookups of the windows: the puzzle's table by key and the cash layer's table (whose
// "goldLimit" and video texts the windows share).
#pragma once

#include <string>
#include <string_view>

namespace Number {

class WindowTexts {
  public:
    static std::string Game(std::string_view key);
    static std::string Red(std::string_view key);
};

}  // namespace Number
