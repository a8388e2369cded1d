// How the ad layer combines its network adapters (the app settings name one).
#pragma once

namespace KozuGames::ad {

enum class AdLoadType : int { NONE = 0, Percent = 1, Composite = 2, PercentEach = 3 };

}  // namespace KozuGames::ad
