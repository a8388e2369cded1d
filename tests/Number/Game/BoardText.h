// Boards written as they look on screen: rows from the top (row 4) down to row 0, ids
// separated by spaces, "." for an empty cell.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "Number/Game/BoardRules.h"

namespace Number::testing {

inline BoardTypes Board(std::initializer_list<std::string_view> rowsTopDown) {
    BoardTypes types{};
    int row = kBoardRows - 1;
    for (std::string_view line : rowsTopDown) {
        std::istringstream in{std::string(line)};
        std::string token;
        for (int x = 0; x < kBoardColumns && in >> token; ++x)
            types[static_cast<size_t>(x + kBoardColumns * row)] =
                token == "." ? 0 : std::stoi(token);
        --row;
    }
    return types;
}

inline std::string Show(const BoardTypes& types) {
    std::string text;
    for (int row = kBoardRows - 1; row >= 0; --row) {
        for (int x = 0; x < kBoardColumns; ++x) {
            const int id = types[static_cast<size_t>(x + kBoardColumns * row)];
            text += (x ? " " : "") + (id ? std::to_string(id) : std::string("."));
        }
        text += "\n";
    }
    return text;
}

}  // namespace Number::testing
