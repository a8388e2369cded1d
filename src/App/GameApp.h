// number-game's run: opens the platform, assembles the engine's frame systems and the
// scene, then drives frames (measured in a window, fixed headless) until the window
// closes, the script ends or the game quits.
#pragma once

#include <memory>
#include <string>

#include "App/Backend.h"
#include "App/CommandLine.h"
#include "Engine/Core/Debug.h"

namespace app {

class GameApp {
  public:
    explicit GameApp(Options options);
    ~GameApp();

    // The process exit code: 0 when all went well; kExitNotSaved when the game ran but
    // could keep no progress (the data folder or the settings database unusable).
    int Run();

    static constexpr int kExitNotSaved = 3;

  private:
    struct Systems;
    // Opens the data folder and the settings database; empty when progress can be kept,
    // else the reason (saving is then off for the run and every file stays as it is).
    std::string OpenStorage();
    bool Screenshot(const std::string& path);
    bool Dump(const std::string& path);

    Options options_;
    engine::LogCapture log_;  // every line since start, for dumps
    Backend backend_;
    std::unique_ptr<Systems> systems_;
};

}  // namespace app
