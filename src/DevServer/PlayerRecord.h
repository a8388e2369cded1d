// One player of the reward server as stored: identity, balances (in hundredths of the
// player's currency, or whole melon), counters and the scratch-card groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DevServer/PlayerPacing.h"

namespace devserver {

struct ScratchState {
    int freeCards = 0;
    int64_t restoreAtMs = 0;  // when an emptied group gets its cards back; 0: no countdown
    int adRestoresLeft = 0;
    // The card dealt and not yet received.
    bool dealt = false;
    int cardType = 0;
    int bonusType = 0;
    int64_t bonusMinor = 0;  // cash or partner coins, in hundredths
    std::vector<int> icons;
};

struct PlayerRecord {
    int64_t id = 0;
    std::string deviceUdid;
    std::string gamePackage;
    int country = 0;
    int realLanguage = 0;

    int64_t moneyMinor = 0;
    int64_t totalMoneyMinor = 0;
    int64_t melon = 0;
    int64_t totalMelon = 0;
    int64_t thirdMinor = 0;
    int64_t totalThirdMinor = 0;

    int64_t spins = 0;
    int slotProgress = 0;
    int64_t lastSlotMs = 0;
    int64_t envelopes = 0;
    int envelopesToday = 0;
    int todayAds = 0;
    int64_t totalAds = 0;
    int64_t lastAdMs = 0;

    int64_t offlineMs = 0;     // offline time collected and not yet received
    int64_t offlineLeftS = 0;  // offline collecting time left today
    int offlineAdsLeft = 0;    // offline-time videos left today
    int64_t lastSeenMs = 0;
    int64_t lastOnlineRewardMs = 0;
    int64_t day = 0;  // UTC day of the daily counters

    int64_t createMs = 0;
    int64_t updateMs = 0;
    int64_t logins = 0;
    std::string realIp;
    std::string deviceInfo;
    std::string channelId;
    std::string installReferrer;

    std::vector<ScratchState> scratch;
    PlayerPacing pacing;  // stored in its own table (PlayerStore::LoadPacing, SavePacing)
};

}  // namespace devserver
