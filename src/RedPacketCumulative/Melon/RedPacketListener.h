// What the ledger asks of the game: ads, the login event and sound. The cash layer's
// start-up hands one to RedEnvelopeManager::LoadConfig.
#pragma once

#include <functional>
#include <string>

#include "Frameworks/KozuGames/ad/AdInfo.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"

namespace RedPacketCumulative {

class RedPacketListener {
  public:
    virtual ~RedPacketListener() = default;

    virtual void OnOpen() {}
    virtual void OnInitSuccess(const GCLogin& gcLogin) = 0;
    virtual void OnRedPacketOpenCount() {}
    virtual void OnRedPacketCloseCount() {}
    virtual void OnShowWaitOpen() {}
    virtual void OnCloseWaitOpen() {}
    // True when a video is being shown; `callback` runs when it was watched to the end.
    virtual bool ShowRewardAd(const std::string& position, std::function<void()> callback,
                              bool needTips) = 0;
    virtual bool ShowRewardAd(const std::string& position,
                              std::function<void(const KozuGames::ad::AdInfo&)> priceCallback,
                              bool needTips) = 0;
    virtual bool ShowInterstitialAd(const std::string& position,
                                    std::function<void()> callback) = 0;
    virtual bool ShowImageInterstitialAd(const std::string& position,
                                         std::function<void()> callback) = 0;
    virtual bool IsGameSoundMute() { return false; }
};

}  // namespace RedPacketCumulative
