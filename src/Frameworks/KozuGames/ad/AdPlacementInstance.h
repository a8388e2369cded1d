// The load state of one placement of the queue strategy.
#pragma once

#include "Frameworks/KozuGames/ad/AdPlacementConfig.h"

namespace KozuGames::ad {

struct AdPlacementInstance {
    AdPlacementConfig config;
    bool loaded = false;
    bool loading = false;
};

}  // namespace KozuGames::ad
