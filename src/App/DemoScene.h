// The scene the game shows until the puzzle is in: a title, a row of number tiles that
// merge when Play is tapped (a tween sequence), texts in every script the game speaks,
// a sound switch and a frame-rate label.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/AudioDevice.h"

namespace app {

// Builds the demo under a new root canvas named "Canvas" and returns the canvas.
engine::GameObject* BuildDemoScene(engine::AudioDevice& audio);

}  // namespace app
