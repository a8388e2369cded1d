// The listener's view of an event of the window framework: attach and detach callbacks
// with the event's argument list (none up to four arguments). See FEventRegisterBase.h.
#pragma once

#include <memory>

#include "Frameworks/UIFramework/FEventRegisterBase.h"

namespace kozu::uiframework {

template <class... Args>
class FEventRegister : public FEventRegisterBase {
    static_assert(sizeof...(Args) <= 4, "events take at most four arguments");

  public:
    using Handler = frameworks::Callback<Args...>;

    // Appends `callback`; a callback added twice runs twice.
    void AddEventHandler(const Handler& callback) { _AddEventHandler(callback); }
    // Removes every occurrence of `callback`.
    void RemoveEventHandler(const Handler& callback) { _RemoveEventHandler(callback); }
    // AddEventHandler, plus a handle whose Release removes the callback again.
    std::shared_ptr<IRelease> Subscribe(const Handler& callback) { return _Subscribe(callback); }

  protected:
    constexpr FEventRegister() = default;

    void _BroadCastEvent(Args... args) const { _delegate.template Invoke<Args...>(args...); }
};

}  // namespace kozu::uiframework
