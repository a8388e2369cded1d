// The resets of the singleton holders' per-class stores. A holder template adds its reset
// the first time it keeps an instance; the app runs them all when a game stops, so a
// second game in the same process starts from the same empty holders as the first.
#pragma once

namespace frameworks {

class HolderResets {
  public:
    using Reset = void (*)();
    // Adding the same reset twice keeps one.
    static void Add(Reset reset);
    static void RunAll();
};

}  // namespace frameworks
