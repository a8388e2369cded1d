// The listener the cash layer's start-up hands to the ledger: ads through the game's ad
// facade (on behalf of the ledger's object), the login event, the first-envelope mark.
#pragma once

#include "RedPacketCumulative/Melon/RedPacketListener.h"

namespace Number {

class TableRedpacketListener : public RedPacketCumulative::RedPacketListener {
  public:
    static constexpr const char* kFirstRedShowKey = "First_Red_Show";

    void OnInitSuccess(const RedPacketCumulative::GCLogin& gcLogin) override;
    void OnRedPacketOpenCount() override;
    void OnRedPacketCloseCount() override;
    void OnShowWaitOpen() override;
    bool ShowRewardAd(const std::string& position, std::function<void()> callback,
                      bool needTips) override;
    bool ShowRewardAd(const std::string& position,
                      std::function<void(const KozuGames::ad::AdInfo&)> priceCallback,
                      bool needTips) override;
    bool ShowInterstitialAd(const std::string& position, std::function<void()> callback) override;
    bool ShowImageInterstitialAd(const std::string& position,
                                 std::function<void()> callback) override;
    int GetPlayerLevel() const { return 50; }
};

}  // namespace Number
