// Opens a web page in the desktop's browser through the desktop opener ("xdg-open").
// Only http and https URLs without spaces or control characters are accepted. The opener
// runs as a detached grandchild by fork and exec with an argument vector, never through a
// shell, so nothing in the URL is interpreted; the caller never waits for the browser.
// Tests replace the launcher (or the program) to see the argument vector.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KozuGames::android {

class WebOpener {
  public:
    WebOpener() = delete;

    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsWebUrl(std::string_view url);
    // False (and an error in the log) for a refused URL or a failed launch.
    static bool Open(const std::string& url);

    // Null restores the fork/exec launcher.
    static void SetLauncher(Launcher launcher);
    // The program given the URL; empty restores "xdg-open".
    static void SetProgram(std::string program);
    // Starts argv[0] (looked up in PATH) detached from this process; true once it was
    // started (not once the browser opened).
    static bool Spawn(const std::vector<std::string>& argv);

    static constexpr const char* kDefaultProgram = "xdg-open";
    static constexpr size_t kMaxUrlBytes = 4096;
};

}  // namespace KozuGames::android
