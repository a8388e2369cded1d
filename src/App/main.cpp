// number-game: the desktop build of the puzzle.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/GameApp.h"
#include "Engine/Net/CurlLibrary.h"

namespace {

// Everything the game keeps is saved and closed, and its threads joined, when GameApp goes.
// Leaving through _exit then skips the teardown of the ninety-odd loaded libraries, whose
// destructors page in about 1 MiB of their code and data only to end a process that is
// ending anyway: that was the peak of a run's resident memory. Sanitizer builds leave the
// ordinary way, so the leak check still runs.
int Leave(int status) {
#if defined(__SANITIZE_ADDRESS__)
    return status;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return status;
#endif
#endif
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    engine::CurlLibrary::SkipUnusedGnuTlsStartup();
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "number-game: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    int status = 0;
    {
        app::GameApp game(std::move(parsed.options));
        status = game.Run();
    }
    return Leave(status);
}
