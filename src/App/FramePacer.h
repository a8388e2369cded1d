// Keeps a window's frames to a steady rate: after each frame it sleeps until the next one
// is due, on a fixed cadence so that a frame that ran late does not push every later one.
// A present that already waited for the display's refresh leaves little or nothing to
// sleep; one that did not (software renderers, drivers that ignore vsync, frames with
// nothing to draw) no longer spins.
#pragma once

#include <functional>

namespace app {

class FramePacer {
  public:
    // `now` reads a monotonic clock in seconds; `sleep` waits that many seconds.
    FramePacer(std::function<double()> now, std::function<void(double)> sleep)
        : now_(std::move(now)), sleep_(std::move(sleep)) {}

    // Waits until the frame after the last one is due, `periodSeconds` after it.
    void Wait(double periodSeconds);

  private:
    std::function<double()> now_;
    std::function<void(double)> sleep_;
    double next_ = -1;  // when the next frame is due; negative before the first
};

}  // namespace app
