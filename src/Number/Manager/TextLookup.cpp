#include "Number/Manager/TextLookup.h"

namespace Number {

// The text tables are not in the game yet: the key is its own display text.
std::string PuzzleText(const std::string& key) {
    return key;
}
std::string CashText(const std::string& key) {
    return key;
}

}  // namespace Number
