/*
 * Starts each partner tracker and hands it to the hub in two steps around the first scene,
 * skipping a tracker whose instance is null.
 */
#include "Frameworks/KozuGames/tracking/PartnerTrackers.h"

#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/tracking/AdjustDataTracker.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/ThinkingDataTracker.h"
#include "Frameworks/KozuGames/tracking/TrackingIODataTracker.h"

namespace KozuGames::tracking {

void PartnerTrackers::BeforeFirstScene() {
    DataTrackingManager* hub = DataTrackingManager::Instance();
    if (AdjustDataTracker* adjust = AdjustDataTracker::Instance()) {
        adjust->init(std::nullopt);
        hub->RegisterTracker(*adjust);
    }
    if (TrackingIODataTracker* trackingIO = TrackingIODataTracker::Instance()) {
        trackingIO->init("");
        hub->RegisterTracker(*trackingIO);
    }
}

void PartnerTrackers::AfterFirstScene() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    if (!appConfig || appConfig->thinkingdataKey.empty())
        return;
    ThinkingDataTracker* thinkingData = ThinkingDataTracker::Instance();
    if (!thinkingData)
        return;
    // Registration has to come before appActive: that report travels through the hub and is marked
    // as done for the whole installation, so a tracker that joined later would miss it. init comes
    // in between so that the plugin is started before its first event.
    DataTrackingManager::Instance()->RegisterTracker(*thinkingData);
    thinkingData->init(std::nullopt);
    ThinkingDataTracker::appActive();
}

}  // namespace KozuGames::tracking
