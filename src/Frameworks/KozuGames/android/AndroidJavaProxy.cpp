/*
 * Keeps a proxy's handlers in a map behind a mutex: subclasses fill it through RegisterMethod, and
 * Invoke finds a handler by name and runs it.
 */
#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"

#include "Frameworks/KozuGames/android/AndroidJavaException.h"

namespace KozuGames::android {

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface)
    : javaInterface_(std::move(javaInterface)) {}

AndroidJavaProxy::~AndroidJavaProxy() = default;

bool AndroidJavaProxy::Implements(std::string_view method) const {
    std::lock_guard lock(lock_);
    return handlers_.find(method) != handlers_.end();
}

JavaValue AndroidJavaProxy::Invoke(std::string_view method, const JavaArgs& args) {
    Handler handler;
    {
        std::lock_guard lock(lock_);
        auto found = handlers_.find(method);
        if (found == handlers_.end()) {
            throw AndroidJavaException("java.lang.NoSuchMethodError: proxy of " + javaInterface_ +
                                       " has no method " + std::string(method));
        }
        // Copied so that it runs with the lock released and may itself register or invoke methods
        // on this proxy.
        handler = found->second;
    }
    return handler(args);
}

void AndroidJavaProxy::RegisterMethod(std::string method, Handler handler) {
    std::lock_guard lock(lock_);
    // A second registration under the same name replaces the first.
    handlers_[std::move(method)] = std::move(handler);
}

}  // namespace KozuGames::android
