// App-wide events of the maker's framework (start-up, rewarded-video and purchase
// announcements that the tracking hub follows) and the names of the retention and
// ad-count tracking events, which double as stored keys.
#pragma once

#include "Frameworks/UIFramework/FEvent.h"

namespace KozuGames {

class KozuBroadcastEvent {
  public:
    KozuBroadcastEvent() = delete;

    static constexpr const char* EVENT_RETENTION_1_DAY = "EVENT_RETENTION_1_DAY";
    static constexpr const char* EVENT_RETENTION_3_DAY = "EVENT_RETENTION_3_DAY";
    static constexpr const char* EVENT_RETENTION_7_DAY = "EVENT_RETENTION_7_DAY";
    static constexpr const char* EVENT_AD_VIEW = "EVENT_AD_VIEW";
    static constexpr const char* EVENT_AD_CLICK = "EVENT_AD_CLICK";
    static constexpr const char* EVENT_KEY_INAPP_ACTION = "EVENT_KEY_INAPP_ACTION";
    static constexpr const char* EVENT_PURCHASE = "EVENT_PURCHASE";
    static constexpr const char* EVENT_10RV = "10rv";
    static constexpr const char* EVENT_30RV = "30rv";
    static constexpr const char* EVENT_40RV = "40rv";
    static constexpr const char* ADJUST_REWARD_COUNT = "ADJUST_REWARD_COUNT";
    static constexpr const char* ADJUST_FIRST_LOGIN = "ADJUST_FIRST_LOGIN";

    // The player is logged in / the game has started.
    static inline constinit kozu::uiframework::FEvent<> KZLoginEvent;
    // A rewarded video was shown.
    static inline constinit kozu::uiframework::FEvent<> KZShowRewardEvent;
    // A rewarded video was clicked.
    static inline constinit kozu::uiframework::FEvent<> KZClickRewardEvent;
    // A purchase was made.
    static inline constinit kozu::uiframework::FEvent<> KZPurchaseEvent;
};

}  // namespace KozuGames
