// A callback record with a permanent action and one-shot actions for two moments (when
// something starts and when it has finished). The screens use one for showing and one for
// hiding: handlers attached in InitEvent run on every show, actions added for one show
// run once and are dropped.
#pragma once

#include <functional>
#include <vector>

namespace Number {

class EventMod {
  public:
    using Action = std::function<void()>;

    Action onPlay;                       // every Play
    std::vector<Action> onPlayAddition;  // next Play only
    Action delay;                        // every DelayPlay
    std::vector<Action> delayAddition;   // next DelayPlay only

    // onPlay, then the one-shot actions (which are dropped first, so an action added while
    // they run waits for the next Play).
    void Play();
    void DelayPlay();
    // An empty action adds nothing.
    void AddOnPlayListener(Action action);
    void AddDelayListener(Action action);
};

}  // namespace Number
