// The login reply: the player's server id, balances, slot progress, scratch-card counts
// and offline time. Several fields are carried but not read by the client.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

class GCLogin : public GCBase {
  public:
    // the player's server id
    int64_t id = 0;
    std::string deviceUdid;
    std::string gamePackage;
    int schemeID = 0;
    float totalMoney = 0;
    float currentMoney = 0;
    std::string currentMoneyStr;
    int todayAdCount = 0;
    int totalAdCount = 0;
    int lastAdTime = 0;
    int totalSlotCount = 0;
    int slotConditionProgress = 0;
    int64_t lastSlotTime = 0;
    // melon balance
    int64_t currentGold = 0;
    int64_t totalGold = 0;
    int spreadType = 0;
    // the player's country (CountryWithCurrencyEnums)
    int language = 0;
    int realLanguage = 0;
    int gpsAdid = 0;
    bool firstLogin = false;
    std::string realIp;
    std::string deviceInfo;
    int64_t createTime = 0;
    int64_t updateTime = 0;
    // cash amounts announced before / after the first envelope
    std::vector<int> firstMaxReward;
    float curThirdCoins = 0;
    float totalThirdCoins = 0;
    std::vector<int> scratchesSurplusArray;
    std::vector<int> scratchesDownTimeArray;
    std::vector<int> scratchesRestoreAdSurplusArray;
    // milliseconds
    int offlineDurationTime = 0;
    int maxOfflineTimeLimit = 0;
    int addOfflineTimeAdSurplusNum = 0;
    // seconds
    int surplusOfflineUseTime = 0;
};

void to_json(nlohmann::ordered_json& json, const GCLogin& record);
void from_json(const nlohmann::ordered_json& json, GCLogin& record);

}  // namespace RedPacketCumulative
