#include "App/FramePacer.h"

namespace app {

void FramePacer::Wait(double periodSeconds) {
    if (periodSeconds <= 0)
        return;
    const double now = now_();
    next_ = next_ < 0 ? now + periodSeconds : next_ + periodSeconds;
    // More than a frame behind (a long frame, a stop in a debugger): start a new cadence
    // rather than rushing through the missed frames.
    if (next_ < now - periodSeconds)
        next_ = now;
    if (next_ > now)
        sleep_(next_ - now);
}

}  // namespace app
