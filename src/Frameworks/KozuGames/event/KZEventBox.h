// App-wide KZ events of the maker's framework. The events are constant-initialized, so
// they exist before any code can use them.
#pragma once

#include <any>
#include <map>
#include <string>

#include "Frameworks/KozuGames/event/KZEvent.h"

class KZEventBox {
  public:
    KZEventBox() = delete;

    // Ad value for the HuoShan attribution service: "monetization" (std::string "csj"),
    // "pid" (std::string, the ad source id) and "price" (float).
    static inline constinit KZEvent<std::map<std::string, std::any>> HuoShanPurchaseEvent;
    static inline constinit KZEvent<std::string> DYTipEvent;
    static inline constinit KZEvent<std::string> DYGetNameInfoEvent;
};
