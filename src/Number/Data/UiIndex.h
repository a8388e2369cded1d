// A board cell as column x (0..4, left to right) and row y (0..4, row 0 at the bottom),
// with the number id of the tile it belongs to (0 when it names a cell only). Cell
// number n is (n mod 5, n div 5).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Number {

struct UiIndex {
    int x = 0;
    int y = 0;
    int type = 0;

    constexpr UiIndex() = default;
    constexpr UiIndex(int x_, int y_, int type_) : x(x_), y(y_), type(type_) {}
    // From a cell number; a negative number keeps C#'s truncating division and remainder.
    constexpr UiIndex(int number, int type_) : x(number % 5), y(number / 5), type(type_) {}

    constexpr int ToNumber() const { return x + 5 * y; }
    constexpr bool operator==(const UiIndex&) const = default;

    // "{type-3:( x-1; y-4)}"
    std::string ToString() const;
};

}  // namespace Number

template <>
struct std::hash<Number::UiIndex> {
    size_t operator()(const Number::UiIndex& index) const noexcept {
        size_t hash = std::hash<int>{}(index.x);
        hash = hash * 31 + std::hash<int>{}(index.y);
        return hash * 31 + std::hash<int>{}(index.type);
    }
};
