/*
 * Small helpers that the SDK event handlers use for tracking, error text and thread changes.
 */
#include "Optional/Max/MaxCallbackSupport.h"

#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace Optional::Max {

void TrackWithPosition(const std::string& eventName, const std::string& position) {
    if (auto* hub = KozuGames::tracking::DataTrackingManager::Instance())
        hub->trackEvent(eventName, KozuGames::tracking::TrackParameters{{"position", position}});
}

// Gives the enum's number, not its name.
std::string CodeText(const MaxErrorInfo& error) {
    return std::to_string(static_cast<int>(error.Code));
}

// The watch is copied into the queued call and tested when that call runs, not when it is queued,
// so an owner that goes away in between is covered.
void OnMainThread(engine::LifeWatch owner, std::function<void()> action) {
    KozuGames::Thread::MainThreadDispatcher::Enqueue([owner, action = std::move(action)] {
        if (owner.Alive())
            action();
    });
}

}  // namespace Optional::Max
