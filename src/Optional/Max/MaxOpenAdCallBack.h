// Owns the mediation SDK's app-open callbacks for one adapter, made once the SDK has
// started: it loads the app-open ad at once, shows it when a show was asked for, and
// loads the next one after every show.
#pragma once

#include <vector>

#include "Optional/Max/MaxSdkEvent.h"

namespace Optional::Max {

class MaxAdAdapter;

class MaxOpenAdCallBack {
  public:
    explicit MaxOpenAdCallBack(MaxAdAdapter& adapter);

    // Loads when the last load failed; otherwise shows the ad when it is ready.
    void ShowIfReady();

    bool needLoad = false;

  private:
    MaxAdAdapter& _adAdapter;
    std::vector<MaxSdkSubscription> subscriptions_;
};

}  // namespace Optional::Max
