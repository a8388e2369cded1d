#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

// The hub forgets a destroyed tracker here once it keeps a registry.
DataTracker::~DataTracker() = default;

}  // namespace KozuGames::tracking
