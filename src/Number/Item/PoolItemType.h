// The kinds of pooled scene objects; each has exactly one template in the pool.
#pragma once

namespace Number {

enum class PoolItemType {
    NumberItem = 0,
    NumberShowItem = 1,
    HeartenAnimItem = 2,
    CountAnimItem = 3,
    BgEffItem = 4,
    TailEffItem = 5,
    None = 6,
};

}  // namespace Number
