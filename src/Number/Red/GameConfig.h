// This game's configuration record: the shared switches and the cash layer's (from the
// base records) plus the cash-layer tuning and the ad networks. Fields not marked are
// carried in the document but read by nothing in this game.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Config/RedPacketGameConfig.h"

namespace Number {

class GameConfig : public KozuGames::Config::RedPacketGameConfig {
  public:
    // Handed to the ad manager when the configuration is applied.
    std::vector<KozuGames::Config::AdConfig> adConfigs;
    int rewardADTipsCount = 5;
    bool OpenMLP = false;
    int continueButtonDelayTime = 2;
    int shootCountTriggerRedEnvelope = 5;
    int firstShowRedEnvelopeNeedShootCount = 1;
    int preLoadAdNeedShootBallNum = 10;
    float showRedEnvelopeWaitTime = 0.5f;
    int mergeCountTriggerRedEnvelope = 4;
    int firstShowRedEnvelopeNeedMergeCount = 1;
    bool switchMerge = true;
    int openCommentPromptPercent = 0;
    // Not the cash layer's debug switch (that is redPacketConfig.debugOn).
    bool debugOn = false;
    bool isForceOpenRed = false;
    bool isADSuccessCountTime = false;
    // Not the server list in use (that is redPacketConfig.redPacketServerUrl).
    std::vector<std::string> redPacketServerUrl;
    float getRedPacketSuccessInterval = 0;
    float getRedPacketFailInterval = 0;
    float getRedPacketWaitInterval = 0;
    bool showPrivacy = false;
    int cashLimit = 100;
    int triggerRedNeedCount = 3;
    int triggerInvByUpgrade = 3;
    int triggerInvByLose = 3;
    int triggerComment = 1;
    // Organic gate: ask the install referrer.
    bool openInstallReferrer = false;
    // Organic gate: with the referrer on, start the cash layer without waiting for it.
    bool isOpenInstallReferrerOrganicRedEnvelope = false;
    // Expression that judges an install organic.
    std::string organicEvalExpression = "true";
    // Organic gate: start the cash layer at once, whatever the attribution says.
    bool isOpenOrganicRedEnvelope = false;
    float invTriggerTime = 30;
    bool canKeep = false;
    int unlockOkSpin = 2;
    // Highest tile id from which the rating prompt is offered.
    int showComment = 11;
    // Seconds between two automatic cash envelopes.
    float popInterval = 15;
    float checkRedTime = 15;
    int cashTriggerInv = 2;
    // Organic gate: an install judged organic still gets the cash layer.
    bool isOrganicCanShowRedEnvelope = false;
    int rewardRedInterval = 5;
    // Cash envelopes a player may take without watching a video.
    int skipAdCount = 2;
    // Every n-th counted merge earns melon; -1 every merge, 0 never.
    int getMelonInterval = 20;
    bool rewardRedOpen = true;
    // Send fakeIp in the address headers of every reward-server request.
    bool isOpenIpTest = false;
    std::string fakeIp;
};

void to_json(nlohmann::ordered_json& json, const GameConfig& record);
void from_json(const nlohmann::ordered_json& json, GameConfig& record);

}  // namespace Number
