// Start-up of the partner trackers, as the app runs it: before the first scene the
// attribution tracker (Adjust) and TrackingIO start and join the hub; after the first
// scene ThinkingData joins, starts and reports the app's activation, when the app has a
// ThinkingData key. Firebase and Umeng are never registered. Main thread only.
#pragma once

namespace KozuGames::tracking {

class PartnerTrackers {
  public:
    PartnerTrackers() = delete;

    static void BeforeFirstScene();
    static void AfterFirstScene();
};

}  // namespace KozuGames::tracking
