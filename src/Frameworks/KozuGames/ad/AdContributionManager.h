// Where the ad networks send the revenue of each impression. The ad manager owns one and
// sets its action (to pass the record on to the attribution tracker); without an action a
// record goes nowhere.
#pragma once

#include <functional>

#include "Frameworks/KozuGames/ad/AdDetailInfo.h"

namespace KozuGames::ad {

class AdContributionManager {
  public:
    std::function<void(const AdDetailInfo&)> OnContributionAction;

    void OnContribution(const AdDetailInfo& info) const {
        if (OnContributionAction)
            OnContributionAction(info);
    }
};

}  // namespace KozuGames::ad
