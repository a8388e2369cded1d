/*
 * Passes the app config's TrackingIO key and channel id to KozuReYunTracker. The automatic start
 * in init and a direct doManualInit both go through Enabled and end in the same call. The account
 * calls only write a log line, and this class keeps no state of its own between calls.
 */
#include "Frameworks/KozuGames/tracking/TrackingIODataTracker.h"

#include "Engine/Core/Debug.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/tracking/KozuReYunTracker.h"

namespace KozuGames::tracking {

bool TrackingIODataTracker::Enabled() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    return appConfig && appConfig->EnableTrackingIO();
}

void TrackingIODataTracker::init(const std::optional<std::string>& /*parameters*/) {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    // Enabled is also false for a missing config, and the short circuit keeps the field read after
    // it from touching null.
    if (!Enabled() || appConfig->trackingIOManualInit)
        return;
    engine::Debug::Log("Init TrackingIO...");
    doManualInit(false);
    // Written only on this path; a direct doManualInit leaves the stored flag as it was.
    engine::PlayerPrefs::SetInt(Utils::GameUtils::CommonUtils_TRACKIOSEND, 1);
}

// Does not look at trackingIOManualInit, so it starts the tracker in either mode; manual changes
// only the log text.
void TrackingIODataTracker::doManualInit(bool manual) {
    if (!Enabled())
        return;
    BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    // The key is a setting and stays out of the log.
    engine::Debug::Log(manual ? "TrackingIO manual init! key:<setting>"
                              : "TrackingIO Key:<setting>");
    KozuReYunTracker::Instance()->init(appConfig->trackingIOKey, appConfig->GetChannelID());
}

void TrackingIODataTracker::login() {
    if (Enabled())
        engine::Debug::Log("tracking login:" + Utils::GameUtils::GetAccount());
}

void TrackingIODataTracker::Register() {
    if (Enabled())
        engine::Debug::Log("tracking Register:" + Utils::GameUtils::GetAccount());
}

void TrackingIODataTracker::trackEvent(const std::string&, const std::optional<std::string>&,
                                       const TrackParameters*, const TrackParameters*) {
    Enabled();
}

void TrackingIODataTracker::trackLevel(const std::string&, const std::string&) {
    Enabled();
}

void TrackingIODataTracker::userSet(const std::optional<std::string>&) {
    Enabled();
}

}  // namespace KozuGames::tracking
