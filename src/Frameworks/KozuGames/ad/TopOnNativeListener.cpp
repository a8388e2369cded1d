/*
 * Routes the Java callback by name to onNativeLoadOver.
 */
#include "Frameworks/KozuGames/ad/TopOnNativeListener.h"

#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"

namespace KozuGames::ad {

TopOnNativeListener::TopOnNativeListener() : AndroidJavaProxy(kJavaInterface) {
    // A call without arguments counts as false instead of reading args[0]; the empty JavaValue
    // stands for the void result.
    RegisterMethod("onNativeLoadOver", [this](const android::JavaArgs& args) {
        onNativeLoadOver(args.empty() ? false : args[0].AsBool());
        return android::JavaValue();
    });
}

void TopOnNativeListener::onNativeLoadOver(bool /*isSuccessed*/) {
    Thread::MainThreadDispatcher::Enqueue([] {});
}

}  // namespace KozuGames::ad
