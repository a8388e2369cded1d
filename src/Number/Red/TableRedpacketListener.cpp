#include "Number/Red/TableRedpacketListener.h"

#include <optional>

#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Manager/LocalAdManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace Number {

void TableRedpacketListener::OnShowWaitOpen() {
    if (!engine::PlayerPrefs::HasKey(kFirstRedShowKey))
        engine::PlayerPrefs::SetInt(kFirstRedShowKey, 1);
}

void TableRedpacketListener::ShowInterstitialAD(const std::string& position,
                                                KozuGames::ad::AdShowListener listener) {
    LocalAdManager::Instance()->ShowInterstitialVideo(
        *RedPacketCumulative::RedEnvelopeManager::Instance(), position,
        [position, listener] { listener.onClose(position, std::nullopt); });
}

}  // namespace Number
