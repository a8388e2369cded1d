/*
 * Supplies the JSON conversions that the header declares for the cash layer's switches. A macro
 * builds them from a list of field names, and the enclosing RedPacketGameConfig names this record
 * as one of its own fields. The header sees only the forward declarations of the JSON library, so
 * the conversions live here.
 */
#include "Frameworks/KozuGames/Config/RedPacketConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {

// The list names every field of the struct, in declaration order. C++ cannot enumerate members by
// itself, so a field added to the struct has to be added here too. The expansion must stay in this
// namespace, because nlohmann::json finds to_json and from_json by argument-dependent lookup.
NUMBER_JSON_RECORD_FUNCTIONS(
    , RedPacketConfig, isOpenRedEnvelope, isOpenPhoneWheel, redPacketServerUrl, debugOn,
    isForceOpenRed, isOpenCertification, isADSuccessCountTime, getRedPacketSuccessInterval,
    getRedPacketFailInterval, getRedPacketWaitInterval, firstRedPacketInterval,
    redPacketCloseEventNum, redPacketOpenEventNum, isAbroad, fakerPacketName, showGetEffect,
    winnersUrl, abroadCloseRedCpInterval, abroadFreeRedNum, abroadAdTimeLimit, red2_isOpenRedRain,
    red2_isOpenSign, red2_isOpenLottery, red2_isTenCountDownRed, red3_isOpenTigerWheel,
    red3_888CheckShowInterval, red3_888InterVideoMinPiece, red3_888ShowInterval, maxSignDay,
    red3_isOpen88Plane, red3_isOpen100Plane, taskOpenCashLimit, red3_888CashLimit,
    red3_normalCloseCPInterval, red3_GetRewardOpenNative, aboutUsUrl, logoutUrl, isCanLogout,
    isShowPlayerInfo, red4_isOpenSign, red4_isOpenFuLi, red4_isOpenDailyRed,
    red4_GamePassOpenWindowInterval, red4_ContinuousCloseShowCP, isOpenTask, forceCloseModel,
    red2_HaveGold, red4_OpenLuckRed, red5_isDaKaEnabled, red5_DaKaShowMoney, showImageCPInterval,
    abroad_isGoldPlaneEnable, abroad_BubbleInterval, abroad_isEveryDayNotificationsEnable,
    abroad_isMoneyNotificationsEnable, abroad_GoldInterval, red6_GamePassRewardIcon,
    red6_PiggyBankIcon, red6_isOpenWheel, red6_isOpenBubble, red6_isOpenCashNumAdd,
    red6_openRedPacketImageStartTime, red6_getPacketImageCPInterval, red6_getPacketImageCPDelay,
    isForceWechatLogin, trackingCashReport, abroad_PhoneEnable, abroad_OnlineEnable,
    abroad_ExtraBoxTriggerNum, abroad_onlineTime, abroad_showGuide)

}  // namespace KozuGames::Config
