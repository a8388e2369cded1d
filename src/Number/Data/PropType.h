// The three props gold buys, indexed as their prices are; None when no prop is armed.
#pragma once

namespace Number {

enum class PropType {
    Random = 0,  // shuffle the board
    Change = 1,  // replace every tile of one number
    PopOne = 2,  // hammer one tile away
    None = 3,
};

}  // namespace Number
