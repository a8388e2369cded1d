// number-game: the desktop build of the puzzle.
#include <cstdio>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/GameApp.h"
#include "Engine/Net/CurlLibrary.h"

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
    app::GameApp game(std::move(parsed.options));
    return game.Run();
}
