#include "Frameworks/KozuGames/tracking/DataTracker.h"

#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::tracking {

// The hub never calls a tracker that is gone.
DataTracker::~DataTracker() {
    DataTrackingManager::Forget(*this);
}

}  // namespace KozuGames::tracking
