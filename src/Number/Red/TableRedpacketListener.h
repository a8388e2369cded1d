// The listener the cash layer uses: LocalRedPacketListener plus the first-envelope mark
// and the two extras the reward windows call.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdShowListener.h"
#include "Number/Red/LocalRedPacketListener.h"

namespace Number {

class TableRedpacketListener : public LocalRedPacketListener {
  public:
    static constexpr const char* kFirstRedShowKey = "First_Red_Show";

    // Marks "First_Red_Show" = 1 the first time an envelope is about to be shown.
    void OnShowWaitOpen() override;
    // An interstitial; when it closes, listener.onClose(position, none).
    void ShowInterstitialAD(const std::string& position, KozuGames::ad::AdShowListener listener);
    int GetPlayerLevel() const { return 50; }
};

}  // namespace Number
