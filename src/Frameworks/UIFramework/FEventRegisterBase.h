// The window framework's event family. An event is an object owned by whoever announces
// it (an FEvent, usually a static or a member of a manager); listeners see it typed as
// an FEventRegister, so they can attach and detach callbacks but not broadcast:
//
//   static FEvent<int> CoinsChanged;                         // owner
//   FEventRegister<int>& coins = CoinsChanged;               // what listeners get
//   AutoRelease(coins.Subscribe({this, &CoinPane::OnCoins}));
//   CoinsChanged.BroadCastEvent(120);
//
// Callbacks compare by identity (see Frameworks/Common/Callback.h): target object and
// method, function, or - for lambdas - the callback value itself. The invocation list is
// immutable: a callback that subscribes or unsubscribes during a broadcast changes the
// next broadcast, not the running one. An exception from a callback ends the broadcast
// and reaches the broadcaster. Main thread only.
#pragma once

#include <memory>

#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"
#include "Frameworks/UIFramework/IRelease.h"

namespace kozu::uiframework {

template <class... Args>
using Callback = frameworks::Callback<Args...>;

class FEventRegisterBase {
  public:
    FEventRegisterBase(const FEventRegisterBase&) = delete;
    FEventRegisterBase& operator=(const FEventRegisterBase&) = delete;

    // Ends one subscription: removes every occurrence of its callback from its event,
    // once. Outliving the event is safe; releasing then does nothing.
    class HandlerRemover final : public IRelease {
      public:
        HandlerRemover(FEventRegisterBase& source, const frameworks::CallbackBase& value);
        void Release() override;

      private:
        std::weak_ptr<FEventRegisterBase* const> _soruce;
        frameworks::CallbackBase _value;
        bool released_ = false;
    };

    // Number of entries in the invocation list (duplicates count).
    size_t ListenerCount() const { return _delegate.size(); }

  protected:
    constexpr FEventRegisterBase() = default;
    ~FEventRegisterBase() = default;

    void _AddEventHandler(const frameworks::CallbackBase& callback);
    void _RemoveEventHandler(const frameworks::CallbackBase& callback);
    std::shared_ptr<IRelease> _Subscribe(const frameworks::CallbackBase& callback);

    frameworks::MulticastDelegate _delegate;

  private:
    // What release handles point at; made on the first Subscribe, gone with the event.
    std::shared_ptr<FEventRegisterBase* const> self_;
};

}  // namespace kozu::uiframework
