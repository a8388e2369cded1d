// A KZ event as its owner holds it: a register that can also broadcast.
#pragma once

#include "Frameworks/KozuGames/event/KZEventRegister.h"

template <class... Args>
class KZEvent : public KZEventRegister<Args...> {
  public:
    constexpr KZEvent() = default;

    // Calls the callbacks in the order added; nothing happens when there are none.
    void BroadCastEvent(Args... args) const { this->_BroadCastEvent(args...); }
};
