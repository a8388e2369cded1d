// What the ad layer reports back about one shown ad, on the main thread. The caller fills
// the slots (each callback bound to the object that asked, see AdCallbacks); the ad layer
// calls the operations, which log and then run the slot. `onClose` means closed with the
// reward, `onDissmiss` closed without it.
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/ad/AdCallbacks.h"
#include "Frameworks/KozuGames/ad/AdInfo.h"

namespace KozuGames::ad {

class AdShowListener {
  public:
    using CodeCallbacks = AdCallbacks<const std::string&>;
    using ErrorCallbacks = AdCallbacks<const std::string&, const std::string&>;
    // The ad information is absent when the network gave none.
    using CloseCallbacks = AdCallbacks<const std::string&, const std::optional<AdInfo>&>;

    CodeCallbacks onAdClickedListener;
    CodeCallbacks onAdShowListener;
    CodeCallbacks onDissmissListener;
    ErrorCallbacks onErrorListener;
    CodeCallbacks onCompleteListener;
    CloseCallbacks onCloseListener;

    void onAdClicked(const std::string& codeID) const;
    void onAdShow(const std::string& codeID) const;
    void onDissmiss(const std::string& codeID) const;
    void onError(const std::string& codeID, const std::string& message) const;
    void onComplete(const std::string& codeID) const;
    void onClose(const std::string& codeID,
                 const std::optional<AdInfo>& adInfo = std::nullopt) const;
};

}  // namespace KozuGames::ad
