// One ad placement of the queue strategy: a unit of a network and its format.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdType.h"

namespace KozuGames::ad {

struct AdPlacementConfig {
    std::string adID;  // network key
    std::string placementID;
    AdType type = AdType::REWARDED;
};

}  // namespace KozuGames::ad
