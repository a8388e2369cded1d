// An event of the window framework as its owner holds it: a register that can also
// broadcast. See FEventRegisterBase.h for the semantics.
#pragma once

#include "Frameworks/UIFramework/FEventRegister.h"

namespace kozu::uiframework {

template <class... Args>
class FEvent : public FEventRegister<Args...> {
  public:
    constexpr FEvent() = default;

    // Calls the callbacks in the order added; nothing happens when there are none.
    void BroadCastEvent(Args... args) const { this->_BroadCastEvent(args...); }
};

}  // namespace kozu::uiframework
