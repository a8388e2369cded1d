// The ads the simulated SDK has on screen, for the automation dump: the full-screen ad
// first, then each banner and medium rectangle shown with an ad in it. Each entry has
// "kind" ("rewarded", "interstitial", "appopen", "banner", "mrec"), "unit",
// "remainingSeconds" (until a full-screen creative has played out; null for a view) and
// "closable". An empty array when nothing (or no SDK) is up.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Optional::Max {

nlohmann::ordered_json MaxAdsOnScreen();

}  // namespace Optional::Max
