// Whether a load of one ad kind is in flight, since when, and whether it has taken too long.
#pragma once

#include <cstdint>

#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace Optional::Max {

class MaxBusyState {
  public:
    bool IsBusy() const { return _isBusy; }
    int64_t startBusyTime() const { return startBusyTime_; }

    // Becoming busy stamps the time, unless already busy; clearing forgets it.
    void SetBusy(bool busy) {
        if (busy && !_isBusy)
            startBusyTime_ = KozuGames::Utils::GameUtils::CurrentTimeMillis();
        if (!busy)
            startBusyTime_ = 0;
        _isBusy = busy;
    }

    bool IsLoadTimeout(int loadTimeoutSeconds) const {
        return startBusyTime_ != 0 && _isBusy &&
               KozuGames::Utils::GameUtils::CurrentTimeMillis() - startBusyTime_ >=
                   static_cast<int64_t>(loadTimeoutSeconds) * 1000;
    }

  private:
    bool _isBusy = false;
    int64_t startBusyTime_ = 0;
};

}  // namespace Optional::Max
