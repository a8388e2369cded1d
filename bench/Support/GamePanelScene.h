// The whole puzzle scene on the headless platform with the game panel on screen, as the
// frame benchmarks that draw every frame run it: a returning player in a given language,
// the cash layer off in the packaged configuration, a data folder of its own. `afterBuild`
// runs once the scene is built, before its first frames (where a benchmark adds its
// overlays).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/NullAudioDevice.h"
#include "Engine/Platform/Platform.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"

namespace bench {

class GamePanelScene {
  public:
    GamePanelScene(const std::string& language, int width, int height,
                   const std::string& folderName, const std::function<void()>& afterBuild = {});
    ~GamePanelScene();
    GamePanelScene(const GamePanelScene&) = delete;
    GamePanelScene& operator=(const GamePanelScene&) = delete;

    bool ok() const { return platform_ != nullptr; }
    // Frames of 1/60 s, each after the HTTP client has sent and taken what it can.
    void Frames(int count);
    // One frame of 1/60 s, nothing else.
    void Tick();
    bool Save(const std::string& path);

  private:
    std::unique_ptr<engine::Platform> platform_;
    std::filesystem::path dir_;
    engine::Scene scene_;
    std::unique_ptr<engine::UIRenderer> renderer_;
    std::unique_ptr<engine::GameLoop> loop_;
    engine::EventSystem events_;
    engine::NullAudioDevice audio_;
};

}  // namespace bench
