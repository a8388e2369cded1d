/*
 * Keeps one handler per method name and runs it on request; registering a name again replaces its
 * handler.
 */
#include "Frameworks/KozuGames/android/HostMessageReceiver.h"

namespace KozuGames::android {

bool HostMessageReceiver::HandlesMessage(std::string_view method) const {
    return handlers_.find(method) != handlers_.end();
}

bool HostMessageReceiver::ReceiveMessage(std::string_view method, const std::string& message) {
    auto found = handlers_.find(method);
    if (found == handlers_.end())
        return false;
    // The copy also keeps the running closure alive if it replaces its own entry.
    Handler handler = found->second;  // the handler may register others
    handler(message);
    return true;
}

void HostMessageReceiver::RegisterMessage(std::string method, Handler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

}  // namespace KozuGames::android
