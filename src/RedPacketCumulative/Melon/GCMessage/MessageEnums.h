// The small enumerations of message fields; each travels as its int value.
#pragma once

namespace RedPacketCumulative {

// What a receive request collects (CGReceive.receiveType, GCReceive.receiveType).
enum class ReceiveType : int {
    NONE_BONUS = 0,
    MONEY = 1,
    MELON = 2,
    THIRDCOIN_REWARD = 3,
    SCRATCHCARD = 4,
    ONLINE_REWARD = 5,
    OFFLINE_REWARD = 6,
};

// What a rewarded video was watched for (CGWatchAd.adType, GCWatchAd.adType).
enum class ADTYPE : int {
    OFFLINE_ADDTIME = 1,
    SCRATCHCARD_ADDTIMES = 2,
};

// The kind of a prize (bonusType fields, ScratchInfoTemplate.displayRewardType).
enum class BonusType : int {
    None = 0,
    Money = 1,
    ThirdCoin = 3,
};

// Which prize row a scratch card holds (GCScratchCard.cardType).
enum class CardTYPE : int {
    NONE = 0,
    Card_Money = 1,
    Card_ThirdCoin = 3,
    Card_One = 4,
    Card_Two = 5,
    Card_Three = 6,
};

}  // namespace RedPacketCumulative
