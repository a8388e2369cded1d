/*
 * Supplies the JSON conversion functions of GameConfig from a list of its field names. The
 * inherited fields come from the base record's field macro and the game's own are spelled out
 * after it.
 */
#include "Number/Red/GameConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace Number {

// Each name must match a member of GameConfig. A member added to the class but not to this list
// would not be carried to or from the document.
NUMBER_JSON_RECORD_FUNCTIONS(
    , GameConfig, KOZU_RED_PACKET_GAME_CONFIG_FIELDS, adConfigs, rewardADTipsCount, OpenMLP,
    continueButtonDelayTime, shootCountTriggerRedEnvelope, firstShowRedEnvelopeNeedShootCount,
    preLoadAdNeedShootBallNum, showRedEnvelopeWaitTime, mergeCountTriggerRedEnvelope,
    firstShowRedEnvelopeNeedMergeCount, switchMerge, openCommentPromptPercent, debugOn,
    isForceOpenRed, isADSuccessCountTime, redPacketServerUrl, getRedPacketSuccessInterval,
    getRedPacketFailInterval, getRedPacketWaitInterval, showPrivacy, cashLimit, triggerRedNeedCount,
    triggerInvByUpgrade, triggerInvByLose, triggerComment, openInstallReferrer,
    isOpenInstallReferrerOrganicRedEnvelope, organicEvalExpression, isOpenOrganicRedEnvelope,
    invTriggerTime, canKeep, unlockOkSpin, showComment, popInterval, checkRedTime, cashTriggerInv,
    isOrganicCanShowRedEnvelope, rewardRedInterval, skipAdCount, getMelonInterval, rewardRedOpen,
    isOpenIpTest, fakeIp)

}  // namespace Number
