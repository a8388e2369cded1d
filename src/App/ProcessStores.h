// Every store that outlives one game in the process: the engine's statics (scene, tweens,
// resources, settings, HTTP, time, input), the framework's configuration, host and
// dispatcher, the singleton holders, the reward protocol's state and the puzzle's shared
// tile look and hooks. GameApp resets them when it starts and when it stops, so a second
// game in one process starts like the first.
#pragma once

namespace app {

class ProcessStores {
  public:
    static void Reset();
};

}  // namespace app
