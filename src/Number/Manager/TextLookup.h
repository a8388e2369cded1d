// Display texts by key: the puzzle's table for its own screens, the cash layer's table
// (looked up by Chinese source text) for the shared tips.
#pragma once

#include <string>

namespace Number {

std::string PuzzleText(const std::string& key);
std::string CashText(const std::string& key);

}  // namespace Number
