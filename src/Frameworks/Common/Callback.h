// Callbacks that carry an identity, so an event can later remove "the same" callback.
// The identity depends on how the callback was built:
//
//   Callback<int>(this, &Panel::OnCoins)   target object + method: equal to every callback
//                                          built from the same object and the same method
//   Callback<int>(&OnCoinsChanged)         free or static function: equal by function
//   Callback<int>([this](int n) { ... })   lambda or std::function: a fresh identity, equal
//                                          only to copies of this value; keep the value (or
//                                          the release handle of Subscribe) to remove it
//
// A member callback whose target is an engine::Object (a component) is skipped once that
// object is destroyed: a listener that forgot to unsubscribe stays in the list but never
// runs on a dead component.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Object.h"

namespace frameworks {

template <class... Args>
class Callback;

// The type-free part of a callback: identity, liveness of the target and the invoker.
// Invocation lists store this; the typed Callback reads the invoker back.
class CallbackBase {
  public:
    bool operator==(const CallbackBase& other) const;
    explicit operator bool() const { return static_cast<bool>(invoker_); }
    // False once an engine::Object target has been destroyed; true for every other kind.
    bool TargetAlive() const { return !watch_.Watching() || watch_.Alive(); }
    // The object of a member callback (nullptr for the other kinds).
    const void* target() const { return target_; }

  protected:
    CallbackBase() = default;

  private:
    template <class... Args>
    friend class Callback;

    static std::uint64_t NextUniqueId();

    const void* target_ = nullptr;
    // Member and function callbacks: the type and the bytes of the method or function
    // pointer (a member pointer is two words in the Itanium ABI).
    const std::type_info* methodType_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
    std::uint64_t uniqueId_ = 0;  // lambdas; 0 for the identity-by-target kinds
    engine::LifeWatch watch_;
    std::shared_ptr<const void> invoker_;  // a std::function<void(Args...)>
};

template <class... Args>
class Callback : public CallbackBase {
  public:
    using Function = std::function<void(Args...)>;

    // An empty callback: calling it does nothing and adding it to an event is ignored.
    Callback() = default;

    template <class Target, class Owner>
    requires std::is_base_of_v<Owner, Target> Callback(Target* object,
                                                       void (Owner::*method)(Args...)) {
        BindMember(static_cast<Owner*>(object), method);
    }

    template <class Target, class Owner>
    requires std::is_base_of_v<Owner, Target> Callback(const Target* object,
                                                       void (Owner::*method)(Args...) const) {
        BindMember(static_cast<const Owner*>(object), method);
    }

    Callback(void (*function)(Args...)) {  // NOLINT: converts like a C# method group
        if (!function)
            return;
        StoreMethod(function);
        SetInvoker(Function(function));
    }

    Callback(Function function) {  // NOLINT
        if (!function)
            return;
        uniqueId_ = NextUniqueId();
        SetInvoker(std::move(function));
    }

    template <class F>
    requires(!std::is_base_of_v<CallbackBase, std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, Function> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_function_v<std::remove_cvref_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>) Callback(F&& lambda)  // NOLINT
        : Callback(Function(std::forward<F>(lambda))) {}

    void operator()(Args... args) const { Call(*this, std::forward<Args>(args)...); }

    // Calls an entry of an invocation list that was built from a Callback<Args...>.
    static void Call(const CallbackBase& callback, Args... args) {
        if (!callback.invoker_ || !callback.TargetAlive())
            return;
        (*static_cast<const Function*>(callback.invoker_.get()))(std::forward<Args>(args)...);
    }

  private:
    template <class Pointer>
    void StoreMethod(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(method_), "unexpected method pointer size");
        methodType_ = &typeid(Pointer);
        std::memcpy(method_, &pointer, sizeof(Pointer));
    }

    template <class Owner, class Method>
    void BindMember(Owner* object, Method method) {
        if (!object || !method)
            return;
        target_ = static_cast<const void*>(object);
        StoreMethod(method);
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<Owner>>)
            watch_ = object->Watch();
        SetInvoker(Function(
            [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }));
    }

    void SetInvoker(Function function) {
        invoker_ = std::make_shared<const Function>(std::move(function));
    }
};

}  // namespace frameworks
