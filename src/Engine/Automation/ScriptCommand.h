// Automation scripts: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | tap PATH | tap-cell X Y | down X Y | move X Y | up X Y
//   focus on|off | screenshot FILE | dump FILE | quit
// Pointer coordinates are screen pixels with y down, as the window reports them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bounds of one command, so a script line cannot keep a run going for ever: an hour of
// game time, or a million frames.
constexpr double kMaxWaitSeconds = 3600;
constexpr int kMaxFrames = 1'000'000;

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, TapCell, Down, Move, Up, Focus, Screenshot, Dump, Quit };
    Kind kind;
    int line = 0;
    double seconds = 0;  // Wait
    int count = 0;       // Frames
    float x = 0, y = 0;  // Down / Move / Up; TapCell: cell column and row
    bool on = false;     // Focus
    std::string text;    // Tap: object path; Screenshot / Dump: file
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is refused
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace engine
