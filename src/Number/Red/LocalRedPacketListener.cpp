#include "Number/Red/LocalRedPacketListener.h"

#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace Number {

namespace {

// Ad callbacks serve the ledger: they are dropped if it is gone when the ad closes.
const engine::Object& Owner() {
    return *RedPacketCumulative::RedEnvelopeManager::Instance();
}

}  // namespace

void LocalRedPacketListener::OnInitSuccess(const RedPacketCumulative::GCLogin&) {
    KozuGames::KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
}

void LocalRedPacketListener::OnRedPacketOpenCount() {
    KozuGames::tracking::DataTrackingManager::Instance()->trackingRegister();
}

void LocalRedPacketListener::OnRedPacketCloseCount() {
    LocalAdManager::Instance()->adManager().ShowInterstitialWithKey({}, "CloseRedPacket");
}

bool LocalRedPacketListener::ShowRewardAd(const std::string& position,
                                          std::function<void()> callback, bool needTips) {
    return LocalAdManager::Instance()->ShowRewardVideo(Owner(), position, std::move(callback),
                                                       needTips);
}

bool LocalRedPacketListener::ShowRewardAd(
    const std::string& position, std::function<void(const KozuGames::ad::AdInfo&)> priceCallback,
    bool needTips) {
    return LocalAdManager::Instance()->ShowRewardVideo(Owner(), position, std::move(priceCallback),
                                                       needTips);
}

bool LocalRedPacketListener::ShowInterstitialAd(const std::string& position,
                                                std::function<void()> callback) {
    return LocalAdManager::Instance()->ShowInterstitialVideo(Owner(), position,
                                                             std::move(callback));
}

bool LocalRedPacketListener::ShowImageInterstitialAd(const std::string& position,
                                                     std::function<void()> callback) {
    return LocalAdManager::Instance()->ShowInterstitialVideo(Owner(), position,
                                                             std::move(callback));
}

}  // namespace Number
