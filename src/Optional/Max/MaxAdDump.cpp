/*
 * Reads the simulated SDK's current state into a fresh JSON array and changes nothing in it.
 */
#include "Optional/Max/MaxAdDump.h"

#include <nlohmann/json.hpp>

#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

nlohmann::ordered_json MaxAdsOnScreen() {
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    // With no SDK the result is still an array, so a reader gets [] and not null.
    const MaxSdk* sdk = MaxSdk::IfExists();
    if (!sdk)
        return ads;
    if (const MaxShownAd* shown = sdk->ShownAd()) {
        ads.push_back({{"kind", MaxAdFormatName(shown->format)},
                       {"unit", shown->adUnitIdentifier},
                       {"remainingSeconds", shown->remainingSeconds},
                       {"closable", shown->closable}});
    }
    for (const MaxViewAd* view : sdk->ViewAds()) {
        // A view that is visible but has no ad yet is left out, as is a loaded one that is hidden.
        if (!view->visible || !view->loaded)
            continue;
        ads.push_back({{"kind", MaxAdFormatName(view->format)},
                       {"unit", view->adUnitIdentifier},
                       {"remainingSeconds", nullptr},
                       {"closable", false}});
    }
    return ads;
}

}  // namespace Optional::Max
