// The face colour of each number id, shared by the board tile, the next-number badge and
// the replace prop's target buttons.
#pragma once

#include <array>

#include "Engine/Core/Color.h"

namespace Number {

class NumberColors {
  public:
    static constexpr int kCount = 25;
    static const std::array<engine::Color, kCount> colors;

    // colors[id - 1]; ids beyond the table (the badge asks for 26) take the last colour,
    // ids below 1 the first.
    static engine::Color ForId(int id);
};

}  // namespace Number
