// What the ad layer reports about a rewarded video or interstitial that closed with its
// reward (the cash layer reads the revenue from it).
#pragma once

#include <string>

namespace KozuGames::ad {

struct AdInfo {
    double ecpm = 0;
    double price = 0;
    std::string ad_source_id;
};

}  // namespace KozuGames::ad
