/*
 * Defines the JSON conversion of the login reply, listing each field that GCLogin declares. A
 * field added to the class must be added to this list too, or it keeps its default value when a
 * reply is read.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

// The cash balance is listed twice, as the number currentMoney and as the text currentMoneyStr.
NUMBER_JSON_RECORD_FUNCTIONS(, GCLogin, id, deviceUdid, gamePackage, schemeID, totalMoney,
                             currentMoney, currentMoneyStr, todayAdCount, totalAdCount, lastAdTime,
                             totalSlotCount, slotConditionProgress, lastSlotTime, currentGold,
                             totalGold, spreadType, language, realLanguage, gpsAdid, firstLogin,
                             realIp, deviceInfo, createTime, updateTime, firstMaxReward,
                             curThirdCoins, totalThirdCoins, scratchesSurplusArray,
                             scratchesDownTimeArray, scratchesRestoreAdSurplusArray,
                             offlineDurationTime, maxOfflineTimeLimit, addOfflineTimeAdSurplusNum,
                             surplusOfflineUseTime)

}  // namespace RedPacketCumulative
