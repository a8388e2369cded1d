// The whole puzzle scene in one call, for the app to build instead of its demo scene:
//
//   Number::GameSceneOptions options;
//   options.vibrate = [&platform](int ms) { platform.Vibrate(ms); };
//   Number::BuildGameScene(platform.audio(), options);
//
// It registers every template (panels "UI/BackgroundPanel", "UI/GamePanel",
// "UI/LoginPanel", the windows' "UI/<Window>" when they are registered, the board's tile
// template) and painted sprite, makes the manager objects, the screen canvas "Canvas"
// (CanvasScaler 1080 x 1920, match by the screen's shape: 0.5 on phones; a
// GraphicRaycaster on it and on every screen) and finally GameManager, whose start-up
// loads the configuration; once it is loaded the login panel runs its loading bar and
// opens the game panel. The scene then asks AudioManager for its background music
// (bgMusic), which plays while the music switch is on.
//
// For automation dumps: ActivePanelNames() / ActiveWindowNames() give the object names of
// the puzzle panels and windows that are active now (the dump's "panels" and "windows").
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioDevice;
class GameObject;
}  // namespace engine

namespace Number {

struct GameSceneOptions {
    // Reward buttons and props ask for a video first. Off by default (every reward is
    // granted at once), as scenes built without an ad network need; number-game turns it on
    // unless started with --no-ads.
    bool adShow = false;
    // Millisecond vibrations of the device; empty: logged.
    std::function<void(int milliseconds)> vibrate;
};

// Returns the screen canvas.
engine::GameObject* BuildGameScene(engine::AudioDevice& audio, GameSceneOptions options = {});

// Registers the three panel templates.
void RegisterPanelTemplates();

std::vector<std::string> ActivePanelNames();
std::vector<std::string> ActiveWindowNames();

class BoardAutoplay;
// The `--autoplay` bot on the whole game: merges as BoardAutoplay does, waits while a
// window is up and answers each window as a hurried player would (WindowAutoanswer). While
// `adOnScreen` says so, it neither merges nor answers (the ad layer's hand closes the ad).
BoardAutoplay* StartAutoplay(int merges, std::function<void()> onDone,
                             std::function<bool()> adOnScreen = {});

}  // namespace Number
