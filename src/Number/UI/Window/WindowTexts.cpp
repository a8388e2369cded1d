#include "Number/UI/Window/WindowTexts.h"

namespace Number {

// Until the text tables are part of the build, a lookup shows its key.
std::string WindowTexts::Game(std::string_view key) {
    return std::string(key);
}

std::string WindowTexts::Red(std::string_view key) {
    return std::string(key);
}

}  // namespace Number
