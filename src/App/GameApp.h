// number-game's run: opens the platform, assembles the engine's frame systems and the
// scene, then drives frames (measured in a window, fixed headless) until the window
// closes, the script ends or the game quits.
#pragma once

#include <memory>

#include "App/Backend.h"
#include "App/CommandLine.h"
#include "Engine/Core/Debug.h"

namespace app {

class GameApp {
  public:
    explicit GameApp(Options options);
    ~GameApp();

    // The process exit code: 0 when all went well.
    int Run();

  private:
    struct Systems;
    bool Screenshot(const std::string& path);
    bool Dump(const std::string& path);

    Options options_;
    engine::LogCapture log_;  // every line since start, for dumps
    Backend backend_;
    std::unique_ptr<Systems> systems_;
};

}  // namespace app
