// One ad revenue record, built by the ad adapters from the mediation SDK's revenue
// callback and handed to the attribution tracker.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdType.h"

namespace KozuGames::ad {

struct AdDetailInfo {
    std::string AdUnitIdentifier;
    AdType AdFormat = AdType::INTERSTITIAL;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // in US dollars
    std::string RevenuePrecision;
};

}  // namespace KozuGames::ad
