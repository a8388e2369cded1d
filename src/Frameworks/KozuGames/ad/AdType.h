// The format of an ad placement and of an ad revenue record.
#pragma once

namespace KozuGames::ad {

enum class AdType {
    INTERSTITIAL = 0,
    REWARDED = 1,
    BANNER = 2,
};

}  // namespace KozuGames::ad
