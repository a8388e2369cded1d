// The records the simulated mediation SDK hands its callers: ad formats, error codes and
// infos, the revenue information of an impression, the reward, and the state of the ad on
// screen that a renderer draws.
#pragma once

#include <string>

namespace Optional::Max {

enum class MaxAdFormat { Rewarded, Interstitial, Banner, MRec, AppOpen };

// The backend's name of a format ("rewarded", "interstitial", "banner", "mrec", "appopen").
const char* MaxAdFormatName(MaxAdFormat format);

enum class MaxErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

// "NO_FILL", "NETWORK_TIMEOUT", ...
const char* MaxErrorCodeName(MaxErrorCode code);

struct MaxErrorInfo {
    MaxErrorCode Code = MaxErrorCode::Unspecified;
    std::string Message;
    std::string AdLoadFailureInfo;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
};

// What the SDK knows about one ad: its revenue once the impression has been counted.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    MaxAdFormat AdFormat = MaxAdFormat::Rewarded;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // US dollars of this impression; -1 until it is known
    std::string RevenuePrecision;
};

struct MaxReward {
    std::string Label = "reward";
    int Amount = 1;

    std::string ToString() const { return "Reward: " + std::to_string(Amount) + " " + Label; }
};

// The creative of a fill, as the backend describes it. It is shown for `seconds`; a
// skippable one may be closed after `skipAfterSeconds`, any other only at its end.
struct MaxCreative {
    std::string kind = "video";  // "video" or "image"
    int seconds = 15;
    bool skippable = false;
    int skipAfterSeconds = 5;
};

// The full-screen ad on screen (rewarded, interstitial, app-open).
struct MaxShownAd {
    std::string adUnitIdentifier;
    MaxAdFormat format = MaxAdFormat::Rewarded;
    MaxCreative creative;
    double elapsedSeconds = 0;
    double remainingSeconds = 0;  // until the creative has played to its end
    bool playing = true;          // false once it has played to its end
    bool closable = false;
    bool rewardGranted = false;
    int clicks = 0;
};

// A banner or medium rectangle.
struct MaxViewAd {
    std::string adUnitIdentifier;
    MaxAdFormat format = MaxAdFormat::Banner;
    bool bottom = true;  // banner: bottom centre (else top centre)
    float x = 0, y = 0;  // medium rectangle: top-left in density-independent points
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    std::string backgroundColor = "#00000000";
    MaxCreative creative;
};

}  // namespace Optional::Max
