// Owns the mediation SDK's banner callbacks for one adapter. A failed banner load is tried
// again after `loadTimeout` seconds, on the scene object "MaxBannerCallback", while the
// game still wants the banner.
#pragma once

#include <vector>

#include "Optional/Max/MaxSdkEvent.h"

namespace Optional::Max {

class MaxAdAdapter;

class MaxBannerCallback {
  public:
    MaxBannerCallback(MaxAdAdapter& adapter, int loadTimeout);

    int loadTimeout = 0;

  private:
    MaxAdAdapter& _adAdapter;
    std::vector<MaxSdkSubscription> subscriptions_;
};

}  // namespace Optional::Max
