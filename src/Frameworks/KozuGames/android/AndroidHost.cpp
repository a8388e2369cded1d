/*
 * Answers Java-style calls from a registry of C++ class descriptions, filled with desktop defaults
 * on first use. A call looks up its method under the lock, checks the arguments, runs the body
 * without the lock and checks the result; failures become AndroidJavaException with Java-like
 * texts. Messages to game objects take another path: UnitySendMessage queues them and
 * DeliverMessage hands them to matching receivers on the main thread. Tests or callers can change
 * the registry, and RestoreDefaults rebuilds it.
 */
#include "Frameworks/KozuGames/android/AndroidHost.h"

#include <map>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/android/HostMessageReceiver.h"

namespace KozuGames::android {

namespace {

// The lock guards both other fields. std::less<> lets the map be searched by string_view without
// building a string.
struct Registry {
    std::mutex lock;
    bool installed = false;
    std::map<std::string, HostClass, std::less<>> classes;
};

// A function-local static is built on first use, so the registry is ready even for calls made
// during static initialization.
Registry& State() {
    static Registry registry;
    return registry;
}

// Fills the registry with the defaults on first use. Caller holds the lock.
void EnsureInstalled(Registry& registry) {
    // A flag, not an empty map, marks the first fill, so removing every class does not bring the
    // defaults back.
    if (registry.installed)
        return;
    registry.installed = true;
    for (HostClass& hostClass : DesktopHost::DefaultClasses())
        registry.classes[hostClass.name] = std::move(hostClass);
}

[[noreturn]] void ThrowClassNotFound(std::string_view className) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

// Compares the count first, then each argument with its declared parameter, stopping at the first
// misfit. The exception lists the declared signature and the types given, such as "(A, B)".
void CheckArguments(std::string_view className, std::string_view method, bool isStatic,
                    const HostMethod& hostMethod, const JavaArgs& args) {
    bool fits = args.size() == hostMethod.parameters.size();
    for (size_t i = 0; fits && i < args.size(); ++i)
        fits = args[i].Fits(hostMethod.parameters[i]);
    if (fits)
        return;
    std::string given = "(";
    for (size_t i = 0; i < args.size(); ++i)
        given += (i ? ", " : "") + args[i].TypeName();
    given += ")";
    throw AndroidJavaException(std::string("java.lang.NoSuchMethodError: no ") +
                               (isStatic ? "static " : "") + "method with name='" +
                               std::string(method) + "' signature='" + hostMethod.Signature() +
                               "' in class " + std::string(className) + " for arguments " + given);
}

// Arguments are checked before the body runs, so a rejected call has no side effects. A misfitting
// result is found only afterwards, when the body's effects have already happened.
JavaValue Run(std::string_view className, std::string_view method, bool isStatic,
              const HostMethod& hostMethod, HostObject* self, const JavaArgs& args) {
    CheckArguments(className, method, isStatic, hostMethod, args);
    JavaValue result = hostMethod.body(self, args);
    // Whatever a void method's body returns is dropped, so it needs no type check.
    if (hostMethod.result == JavaKind::Void)
        return {};
    if (!result.Fits(hostMethod.result)) {
        throw AndroidJavaException("java.lang.ClassCastException: " + std::string(className) + "." +
                                   std::string(method) + " returned " + result.TypeName() +
                                   ", declared " + JavaValue::KindName(hostMethod.result));
    }
    return result;
}

// A copy of the method, so that its body runs without the registry's lock.
HostMethod FindMethod(std::string_view className, std::string_view method, bool isStatic) {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    EnsureInstalled(registry);
    auto found = registry.classes.find(className);
    if (found == registry.classes.end())
        ThrowClassNotFound(className);
    // Static and instance methods live in separate tables; a name registered in one is not found
    // through the other kind of call.
    const auto& methods = isStatic ? found->second.staticMethods : found->second.methods;
    auto entry = methods.find(method);
    if (entry == methods.end()) {
        throw AndroidJavaException(std::string("java.lang.NoSuchMethodError: no ") +
                                   (isStatic ? "static " : "") + "method with name='" +
                                   std::string(method) + "' in class " + std::string(className));
    }
    return entry->second;
}

}  // namespace

// Even this query may fill the registry, so the defaults count as present before the first call.
bool AndroidHost::HasClass(std::string_view className) {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    EnsureInstalled(registry);
    return registry.classes.find(className) != registry.classes.end();
}

JavaValue AndroidHost::CallStatic(std::string_view className, std::string_view method,
                                  const JavaArgs& args) {
    const HostMethod hostMethod = FindMethod(className, method, /*isStatic=*/true);
    return Run(className, method, true, hostMethod, nullptr, args);
}

JavaValue AndroidHost::CallInstance(const JavaObjectRef& object, std::string_view method,
                                    const JavaArgs& args) {
    // Checked before className() is read, since the lookup goes by the object's own class. The
    // body then gets a raw pointer, which the caller's reference keeps valid during the call.
    if (!object) {
        throw AndroidJavaException("java.lang.NullPointerException: call of '" +
                                   std::string(method) + "' on a null object");
    }
    const std::string& className = object->className();
    const HostMethod hostMethod = FindMethod(className, method, /*isStatic=*/false);
    return Run(className, method, false, hostMethod, object.get(), args);
}

JavaValue AndroidHost::GetStatic(std::string_view className, std::string_view field) {
    // The getter is copied out and called after the lock's scope ends. It may then call back into
    // AndroidHost, which would deadlock on this non-recursive mutex if the lock were still held.
    std::function<JavaValue()> read;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.lock);
        EnsureInstalled(registry);
        auto found = registry.classes.find(className);
        if (found == registry.classes.end())
            ThrowClassNotFound(className);
        auto entry = found->second.staticFields.find(field);
        if (entry == found->second.staticFields.end()) {
            throw AndroidJavaException("java.lang.NoSuchFieldError: no static field with name='" +
                                       std::string(field) + "' in class " + std::string(className));
        }
        read = entry->second;
    }
    return read();
}

// Replaces a class of the same name as a whole; old methods and fields are not merged in.
void AndroidHost::RegisterClass(HostClass hostClass) {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    // The defaults must go in first. Otherwise a later first use would fill them in and overwrite
    // a class registered here under a default name.
    EnsureInstalled(registry);
    // Copied so that the key does not depend on the record that is moved from below.
    std::string name = hostClass.name;
    registry.classes[std::move(name)] = std::move(hostClass);
}

bool AndroidHost::RemoveClass(std::string_view className) {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    // Fill first here too, or a default class would be reported as missing now and appear on the
    // next call.
    EnsureInstalled(registry);
    auto found = registry.classes.find(className);
    if (found == registry.classes.end())
        return false;
    registry.classes.erase(found);
    return true;
}

// Removes the name from all three tables, static fields included, and returns true if at least one
// held it. The class stays registered even when nothing is left in it.
bool AndroidHost::RemoveMethod(std::string_view className, std::string_view method) {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    EnsureInstalled(registry);
    auto found = registry.classes.find(className);
    if (found == registry.classes.end())
        return false;
    HostClass& hostClass = found->second;
    bool removed = false;
    if (auto it = hostClass.staticMethods.find(method); it != hostClass.staticMethods.end()) {
        hostClass.staticMethods.erase(it);
        removed = true;
    }
    if (auto it = hostClass.methods.find(method); it != hostClass.methods.end()) {
        hostClass.methods.erase(it);
        removed = true;
    }
    if (auto it = hostClass.staticFields.find(method); it != hostClass.staticFields.end()) {
        hostClass.staticFields.erase(it);
        removed = true;
    }
    return removed;
}

// Clearing and refilling happen under one lock, so other threads cannot see an empty registry.
// Added classes are lost and removed defaults return.
void AndroidHost::RestoreDefaults() {
    Registry& registry = State();
    std::lock_guard lock(registry.lock);
    registry.classes.clear();
    registry.installed = false;
    EnsureInstalled(registry);
}

// May be called off the main thread. The strings are moved into the queued action because it runs
// after this call has returned; DeliverMessage's result is dropped, so a failed delivery shows
// only as a logged warning.
void AndroidHost::UnitySendMessage(std::string objectName, std::string methodName,
                                   std::string message) {
    Thread::MainThreadDispatcher::Enqueue(
        [objectName = std::move(objectName), methodName = std::move(methodName),
         message = std::move(message)] { DeliverMessage(objectName, methodName, message); });
}

// Returns true when at least one receiver got the message. A missing object and an object without
// a matching receiver each log a warning and return false.
bool AndroidHost::DeliverMessage(std::string_view objectName, std::string_view methodName,
                                 const std::string& message) {
    engine::GameObject* target = engine::GameObject::FindByName(objectName);
    if (!target) {
        engine::Debug::LogWarning("UnitySendMessage: object " + std::string(objectName) +
                                  " not found");
        return false;
    }
    // Copy the list first: a handler may add or remove components.
    std::vector<HostMessageReceiver*> receivers;
    for (const auto& component : target->components()) {
        // Components no longer alive may still be in the list and must not get messages.
        if (!component->IsAlive())
            continue;
        // The cast yields null for components that are not receivers; of the rest, only those that
        // handle this method name are kept.
        if (auto* receiver = dynamic_cast<HostMessageReceiver*>(component.get());
            receiver && receiver->HandlesMessage(methodName)) {
            receivers.push_back(receiver);
        }
    }
    if (receivers.empty()) {
        engine::Debug::LogWarning("UnitySendMessage: " + std::string(objectName) +
                                  " has no receiver for " + std::string(methodName));
        return false;
    }
    // Each matching receiver gets the message, in component order, not just the first.
    for (HostMessageReceiver* receiver : receivers)
        receiver->ReceiveMessage(methodName, message);
    return true;
}

// Calls the proxy directly on the current thread, without the registry or its lock; only a null
// proxy is rejected here.
JavaValue AndroidHost::InvokeProxy(const JavaProxyRef& proxy, std::string_view method,
                                   const JavaArgs& args) {
    if (!proxy) {
        throw AndroidJavaException("java.lang.NullPointerException: proxy call of '" +
                                   std::string(method) + "' on null");
    }
    return proxy->Invoke(method, args);
}

}  // namespace KozuGames::android
