/*
 * Splits the unit id lists of an ad network and defines its JSON functions. The ids stay stored as
 * one comma-separated text, and each getter call splits it again into a new vector.
 */
#include "Frameworks/KozuGames/Config/AdConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {
namespace {

// C#'s String.Split(','): every piece, empty ones included.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is huge and substr stops at the text's end. "a,,b"
        // gives "a", "" and "b"; spaces are not trimmed.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

}  // namespace

// An empty rewardID gives one empty string, so the result has at least one element.
std::vector<std::string> AdConfig::getRewardIDs() const {
    return SplitAtCommas(rewardID);
}

std::vector<std::string> AdConfig::getInterstitialIDs() const {
    return SplitAtCommas(interstitialID);
}

// The macro sees only the fields named here, so a field added to the struct must be listed too.
NUMBER_JSON_RECORD_FUNCTIONS(, AdConfig, adID, subAdID, enableInterstitial, enableReward,
                             enableBanner, enableNative, enableSplash, enableReenterAd, appID,
                             rewardID, interstitialID, imageInterstitialID, bannerID, nativeID,
                             splashID, appKey, testDevices, extraInfo, debug, loadTimeout,
                             enableErrorReport, reportInterval, isIgnoreReady, isIgnoreBusy,
                             atadInfoParameters, showAtadInfoParameters, trackingRevenue,
                             trackingInterstitialRevenue, app_id, slot_id, adsourceId,
                             bannerAutoSwitchInterval, defaultRewardPrice, defaultInterPrice,
                             isHighPrice, percentWeight, serverReward)

}  // namespace KozuGames::Config
