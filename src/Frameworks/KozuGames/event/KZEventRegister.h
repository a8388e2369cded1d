// The listener's view of a KZEvent (none up to two arguments). See KZEventBase.h.
#pragma once

#include "Frameworks/KozuGames/event/KZEventBase.h"

template <class... Args>
class KZEventRegister : public KZEventBase {
    static_assert(sizeof...(Args) <= 2, "KZ events take at most two arguments");

  public:
    using Handler = frameworks::Callback<Args...>;

    // Appends `callback`; a callback added twice runs twice.
    void AddEventHandler(const Handler& callback) { _AddEventHandler(callback); }
    // Removes every occurrence of `callback`.
    void RemoveEventHandler(const Handler& callback) { _RemoveEventHandler(callback); }

  protected:
    constexpr KZEventRegister() = default;

    void _BroadCastEvent(Args... args) const { _delegate.template Invoke<Args...>(args...); }
};
