#include "Number/Red/TableRedpacketListener.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace Number {

namespace {

// The ledger's object asks: a video that closes after the ledger is gone is not rewarded.
const engine::Object& Owner() {
    return *RedPacketCumulative::RedEnvelopeManager::Instance();
}

}  // namespace

void TableRedpacketListener::OnInitSuccess(const RedPacketCumulative::GCLogin&) {
    KozuGames::KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
}

void TableRedpacketListener::OnRedPacketOpenCount() {
    KozuGames::tracking::DataTrackingManager::Instance()->trackingRegister();
}

void TableRedpacketListener::OnRedPacketCloseCount() {
    LocalAdManager::Instance()->adManager().ShowInterstitialWithKey(KozuGames::ad::AdShowListener(),
                                                                    "CloseRedPacket");
}

void TableRedpacketListener::OnShowWaitOpen() {
    if (!engine::PlayerPrefs::HasKey(kFirstRedShowKey))
        engine::PlayerPrefs::SetInt(kFirstRedShowKey, 1);
}

bool TableRedpacketListener::ShowRewardAd(const std::string& position,
                                          std::function<void()> callback, bool needTips) {
    return LocalAdManager::Instance()->ShowRewardVideo(Owner(), position, std::move(callback),
                                                       needTips);
}

bool TableRedpacketListener::ShowRewardAd(
    const std::string& position, std::function<void(const KozuGames::ad::AdInfo&)> priceCallback,
    bool needTips) {
    return LocalAdManager::Instance()->ShowRewardVideo(Owner(), position, std::move(priceCallback),
                                                       needTips);
}

bool TableRedpacketListener::ShowInterstitialAd(const std::string& position,
                                                std::function<void()> callback) {
    return LocalAdManager::Instance()->ShowInterstitialVideo(Owner(), position,
                                                             std::move(callback));
}

bool TableRedpacketListener::ShowImageInterstitialAd(const std::string& position,
                                                     std::function<void()> callback) {
    return LocalAdManager::Instance()->ShowInterstitialVideo(Owner(), position,
                                                             std::move(callback));
}

}  // namespace Number
