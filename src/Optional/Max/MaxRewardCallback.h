// Owns the mediation SDK's rewarded-video callbacks for one adapter: the busy state of
// its loads, whether the reward was granted, and the listener calls (those of the show
// listener queued onto the main thread), log lines and tracked events.
#pragma once

#include <vector>

#include "Optional/Max/MaxBusyState.h"
#include "Optional/Max/MaxSdkEvent.h"

namespace Optional::Max {

class MaxAdAdapter;

class MaxRewardCallback : public MaxBusyState {
  public:
    explicit MaxRewardCallback(MaxAdAdapter& adapter);

    bool isRewarded = false;

  private:
    MaxAdAdapter& _adAdapter;
    std::vector<MaxSdkSubscription> subscriptions_;
};

}  // namespace Optional::Max
