// What the touch zone tells the board controller: a cell was pressed, released (clicked)
// or the press was cancelled.
#pragma once

#include <functional>

#include "Number/Data/UiIndex.h"

namespace Number {

struct TouchEvent {
    std::function<void(UiIndex)> Press;
    std::function<void(UiIndex)> Leave;
    std::function<void(UiIndex)> Click;
};

}  // namespace Number
