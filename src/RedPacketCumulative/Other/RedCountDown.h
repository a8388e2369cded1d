// The envelope timer: whether the game may offer the next cash envelope. The first check
// of a run is always due; afterwards one is due once more than `interval` seconds of the
// wall clock (GameUtils::CurrentTimeMillis, which tests replace) have passed since the
// last reset. Lives for the run, not stored.
#pragma once

#include <cstdint>

namespace RedPacketCumulative {

class RedCountDown {
  public:
    RedCountDown() = delete;

    // 2022-06-01 00:00:00 UTC, the zero of `Time`.
    static constexpr int64_t kStandardUnixSeconds = 1654041600;

    // Called with GameConfig.popInterval each time a configuration is applied.
    static void Init(int timeInterval);
    // False before Init or while the interval runs; otherwise resets the timer and is true.
    static bool CheckRed();
    // Time <- whole seconds from the reference date to now.
    static void SetTime();
    static void ReStart() { time_ = 0; }
    // Seconds from the reference date to the last reset; 0 = never.
    static int Time() { return time_; }
    static int Interval() { return interval_; }
    // Back to a fresh run.
    static void Reset();

  private:
    static int SecondsSinceStandard();

    static inline int time_ = 0;
    static inline int interval_ = 0;
    static inline bool init_ = false;
};

}  // namespace RedPacketCumulative
