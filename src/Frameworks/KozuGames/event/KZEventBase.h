// The maker's lightweight event family: the same idea as the window framework's FEvent
// (owner broadcasts, listeners attach callbacks) without release handles. Callbacks
// compare by identity (see Frameworks/Common/Callback.h); the invocation list is an
// immutable value, so changes during a broadcast apply from the next one; an exception
// from a callback ends the broadcast and reaches the broadcaster. Main thread only.
#pragma once

#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"

class KZEventBase {
  public:
    KZEventBase(const KZEventBase&) = delete;
    KZEventBase& operator=(const KZEventBase&) = delete;

    // Number of entries in the invocation list (duplicates count).
    size_t ListenerCount() const { return _delegate.size(); }

  protected:
    constexpr KZEventBase() = default;
    ~KZEventBase() = default;

    void _AddEventHandler(const frameworks::CallbackBase& callback);
    void _RemoveEventHandler(const frameworks::CallbackBase& callback);

    frameworks::MulticastDelegate _delegate;
};
