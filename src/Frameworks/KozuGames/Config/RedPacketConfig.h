// The cash layer's switches inside a game configuration. Most fields are carried in the
// document for other builds of the layer; the ones this game reads are noted.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace KozuGames::Config {

struct RedPacketConfig {
    // Master switch: without it no reward-server connection is made and the panes hide.
    bool isOpenRedEnvelope = false;
    bool isOpenPhoneWheel = false;
    // Reward-server base addresses; the ledger draws one at random when it starts.
    std::vector<std::string> redPacketServerUrl;
    // Logs the ledger's messages and every received server message.
    bool debugOn = false;
    bool isForceOpenRed = true;
    bool isOpenCertification = false;
    bool isADSuccessCountTime = false;
    float getRedPacketSuccessInterval = 50;
    float getRedPacketFailInterval = 30;
    float getRedPacketWaitInterval = 20;
    float firstRedPacketInterval = 15;
    // Every this many envelope closings (openings) an interstitial is asked for;
    // 0 never, -1 always.
    int redPacketCloseEventNum = 3;
    int redPacketOpenEventNum = 5;
    bool isAbroad = false;
    // Package name reported to the reward server; empty means the app's own.
    std::string fakerPacketName;
    bool showGetEffect = false;
    std::string winnersUrl;
    int abroadCloseRedCpInterval = 1;
    int abroadFreeRedNum = 3;
    float abroadAdTimeLimit = 20;
    bool red2_isOpenRedRain = false;
    bool red2_isOpenSign = true;
    bool red2_isOpenLottery = false;
    bool red2_isTenCountDownRed = true;
    bool red3_isOpenTigerWheel = true;
    int red3_888CheckShowInterval = 60;
    float red3_888InterVideoMinPiece = 0.01525f;
    int red3_888ShowInterval = 500;
    int maxSignDay = 50;
    bool red3_isOpen88Plane = true;
    bool red3_isOpen100Plane = true;
    float taskOpenCashLimit = 250;
    int red3_888CashLimit = 250;
    int red3_normalCloseCPInterval = 3;
    bool red3_GetRewardOpenNative = false;
    std::string aboutUsUrl;
    std::string logoutUrl;
    bool isCanLogout = true;
    bool isShowPlayerInfo = true;
    bool red4_isOpenSign = true;
    bool red4_isOpenFuLi = true;
    bool red4_isOpenDailyRed = true;
    int red4_GamePassOpenWindowInterval = 15;
    int red4_ContinuousCloseShowCP = 2;
    bool isOpenTask = true;
    std::vector<std::string> forceCloseModel;
    bool red2_HaveGold = true;
    bool red4_OpenLuckRed = true;
    bool red5_isDaKaEnabled = true;
    int red5_DaKaShowMoney = 330;
    float showImageCPInterval = 40;
    // Enables the gold fly-in of the money panel.
    bool abroad_isGoldPlaneEnable = true;
    float abroad_BubbleInterval = 10;
    bool abroad_isEveryDayNotificationsEnable = true;
    bool abroad_isMoneyNotificationsEnable = true;
    float abroad_GoldInterval = 3;
    bool red6_GamePassRewardIcon = true;
    bool red6_PiggyBankIcon = true;
    bool red6_isOpenWheel = true;
    bool red6_isOpenBubble = true;
    bool red6_isOpenCashNumAdd = true;
    int red6_openRedPacketImageStartTime = 10;
    int red6_getPacketImageCPInterval = 1;
    float red6_getPacketImageCPDelay = 0.5f;
    bool isForceWechatLogin = true;
    bool trackingCashReport = false;
    bool abroad_PhoneEnable = false;
    bool abroad_OnlineEnable = true;
    int abroad_ExtraBoxTriggerNum = 3;
    int abroad_onlineTime = 5;
    bool abroad_showGuide = true;

    bool operator==(const RedPacketConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RedPacketConfig& record);
void from_json(const nlohmann::ordered_json& json, RedPacketConfig& record);

}  // namespace KozuGames::Config
