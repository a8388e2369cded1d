// The format of an ad placement and of a revenue record.
#pragma once

namespace KozuGames::ad {

enum class AdType : int { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2 };

}  // namespace KozuGames::ad
