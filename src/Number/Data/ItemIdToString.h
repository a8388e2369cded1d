// The labels of the number ids: id n (the value 2^n) is shown as Ids[n - 1]. Only the
// first 25 entries reach the board; the rest continue the sequence for larger values.
#pragma once

#include <array>
#include <string_view>

namespace Number {

class ItemIdToString {
  public:
    static const std::array<std::string_view, 50> Ids;

    // The label of a number id, or an empty text for an id outside 1..50.
    static std::string_view Label(int id);
};

}  // namespace Number
