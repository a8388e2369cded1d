// Owns the mediation SDK's interstitial callbacks for one adapter: the busy state of its
// loads and the listener calls, log lines and tracked events.
#pragma once

#include <vector>

#include "Optional/Max/MaxBusyState.h"
#include "Optional/Max/MaxSdkEvent.h"

namespace Optional::Max {

class MaxAdAdapter;

class MaxInterstitialCallback : public MaxBusyState {
  public:
    explicit MaxInterstitialCallback(MaxAdAdapter& adapter);

  private:
    MaxAdAdapter& _adAdapter;
    std::vector<MaxSdkSubscription> subscriptions_;
};

}  // namespace Optional::Max
