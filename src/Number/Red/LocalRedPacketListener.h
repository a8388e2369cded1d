// The game's side of the cash layer: the ledger's videos and interstitials go through the
// game's ad facade, its login success becomes the app-wide login event, opened envelopes
// register the player with the trackers and closed ones may show an interstitial.
#pragma once

#include <string>

#include "RedPacketCumulative/Melon/RedPacketListener.h"

namespace Number {

class LocalRedPacketListener : public RedPacketCumulative::RedPacketListener {
  public:
    void OnInitSuccess(const RedPacketCumulative::GCLogin& gcLogin) override;
    void OnRedPacketOpenCount() override;
    void OnRedPacketCloseCount() override;
    bool ShowRewardAd(const std::string& position, std::function<void()> callback,
                      bool needTips) override;
    bool ShowRewardAd(const std::string& position,
                      std::function<void(const KozuGames::ad::AdInfo&)> priceCallback,
                      bool needTips) override;
    bool ShowInterstitialAd(const std::string& position, std::function<void()> callback) override;
    bool ShowImageInterstitialAd(const std::string& position,
                                 std::function<void()> callback) override;
};

}  // namespace Number
