// What a network reports about one load request, on the main thread. Like AdShowListener,
// each callback is bound to the object that asked (see AdCallbacks).
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdCallbacks.h"

namespace KozuGames::ad {

class AdLoadListener {
  public:
    AdCallbacks<const std::string&> onSuccessListener;
    AdCallbacks<const std::string&, const std::string&> onErrorListener;

    void onSuccess(const std::string& codeID) const;
    void onError(const std::string& codeID, const std::string& message) const;
};

}  // namespace KozuGames::ad
