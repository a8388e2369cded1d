// What the callback owners share: tracking with the show's position, the error code as the
// listeners see it, and a call queued for the main thread that is dropped when its adapter
// has gone.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Object.h"
#include "Optional/Max/MaxSdkTypes.h"

namespace Optional::Max {

// Tracks `eventName` with the single parameter "position".
void TrackWithPosition(const std::string& eventName, const std::string& position);
// The code as text, as the listeners and the failure counts see it ("204").
std::string CodeText(const MaxErrorInfo& error);
// Runs `action` on the main thread, unless `owner` has gone by then.
void OnMainThread(engine::LifeWatch owner, std::function<void()> action);

}  // namespace Optional::Max
