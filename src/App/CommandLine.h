// The options of number-game. Parsing never exits: it returns an error text that
// main() prints with the usage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"

namespace app {

// A shorter frame makes every scripted wait take millions of frames; a larger screen
// costs seconds and gigabytes a frame on the software renderer.
constexpr double kMinFrameSeconds = 1e-4;
constexpr double kMaxFrameSeconds = 1;
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 4096;

struct Options {
    bool headless = false;
    double frameSeconds = 1.0 / 60.0;     // --dt; the headless frame time
    bool fixedFrameTime = false;          // --dt given: the window uses it too
    int width = 540, height = 960;        // --size
    std::string dataDir;                  // --data-dir; empty: the default folder
    std::optional<unsigned> seed;         // --seed
    std::string lang;                     // --lang; empty: from the locale
    std::optional<std::string> referrer;  // --referrer: the install referrer the host gives
    std::string backend = "embedded";     // embedded | off | URL
    // --attribution-network: the network the embedded backend's attribution answers every
    // install with ("Organic" or a campaign); empty: the backend's default.
    std::string attributionNetwork;
    // How long a headless frame waits for its requests in flight (no command-line option:
    // for games run inside a test process against a server there). Unset: 2 s with the
    // embedded backend, else none.
    std::optional<double> settleSeconds;
    std::string script;
    std::string screenshot;
    bool drawEveryFrame = false;  // --draw-every-frame: no frame skipped, window or headless
    engine::LogLevel logLevel = engine::LogLevel::Log;
    int autoplay = 0;   // --autoplay N: play N merges, then quit
    bool demo = false;  // --demo: the engine demo scene instead of the puzzle
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedOptions ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
