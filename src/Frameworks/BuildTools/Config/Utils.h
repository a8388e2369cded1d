// String routines of the build tools.
#pragma once

#include <string>
#include <string_view>

namespace BuildTools {

class Utils {
  public:
    Utils() = delete;
    // The text with its first character upper-cased; empty for empty input.
    static std::string Capitialize(std::string_view text);
};

}  // namespace BuildTools
