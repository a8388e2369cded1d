// number-devserver: the local reward, configuration, report, track and error endpoints as a
// program. Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DevServer/Server.h"

namespace {

void PrintHelp() {
    std::printf(
        "Usage: number-devserver [options]\n"
        "  --port PORT        port to listen on (0 = any free port; default 0)\n"
        "  --bind ADDR        address to listen on (default 127.0.0.1, loopback only)\n"
        "  --data-dir DIR     folder of the player database (default: XDG data home)\n"
        "  --assets-dir DIR   assets folder with Configs/AppConfig.json and the\n"
        "                     configuration document (default: the build's assets)\n"
        "  --threads N        worker threads (default 16)\n"
        "  --attribution-network NAME\n"
        "                     the network every install is attributed to: Organic, or a\n"
        "                     campaign's name (default: NUMBER_ATTRIBUTION_NETWORK, else\n"
        "                     \"Local Campaign\")\n"
        "  --ad-settings FILE what the ad path serves per ad unit (default: the assets'\n"
        "                     Configs/AdNetwork.json; see docs/devserver.md)\n"
        "  --seed N           seed of the random draws (0 = random; default 0)\n"
        "  --help             this text\n"
        "The message key comes from NUMBER_MESSAGE_KEY or the app settings' SecretKey.\n");
}

// An environment variable that is set but empty counts as unset. With neither variable usable, the
// folder is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/number-game/devserver";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/number-game/devserver";
    }
    return "devserver-data";
}

// Accepts text only if all of it is a number within low to high, both included: "80" passes, while
// "80x" leaves end at the x and is refused, as is empty text. A number too large for long is
// clamped by strtol and then fails the range check. On refusal *value keeps its old content.
bool ParseInt(const char* text, int low, int high, int* value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high)
        return false;
    *value = static_cast<int>(v);
    return true;
}

}  // namespace

// Reads the options, starts the server and then sleeps until a signal ends it. Exit codes: 0 after
// a normal stop or --help, 1 when the server cannot start, 2 for a bad command line. Options are
// applied from left to right, so a repeated one overrides the earlier value, and --help or an
// error ends the program at that point.
int main(int argc, char** argv) {
    devserver::ServerOptions options;
    options.dataDir = DefaultDataDir();
    options.assetsDir = NUMBER_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read it as an option:
        // for "--port 8080" at index 1, i becomes 2 and the loop goes on at 3. It must be called
        // once per option. A missing value exits from here, so callers never see null.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "number-devserver: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--port") {
            if (!ParseInt(value(), 0, 65535, &options.port)) {
                std::fprintf(stderr, "number-devserver: --port needs 0 to 65535\n");
                return 2;
            }
        } else if (arg == "--threads") {
            if (!ParseInt(value(), 1, 1024, &options.workerThreads)) {
                std::fprintf(stderr, "number-devserver: --threads needs 1 to 1024\n");
                return 2;
            }
        } else if (arg == "--attribution-network") {
            options.attributionNetwork = value();
        } else if (arg == "--ad-settings") {
            std::string error;
            const char* path = value();
            auto settings = devserver::AdNetworkSettings::ReadFile(path, &error);
            // The existence check is separate so that a path named explicitly must be there; when
            // ReadFile gave no reason, the message says the file does not exist.
            if (!settings || !std::filesystem::exists(path)) {
                std::fprintf(stderr, "number-devserver: --ad-settings: %s\n",
                             error.empty() ? (std::string(path) + " does not exist").c_str()
                                           : error.c_str());
                return 2;
            }
            options.adNetwork = std::move(settings);
        } else if (arg == "--seed") {
            char* end = nullptr;
            const char* text = value();
            // Parsed here because ParseInt yields an int, while the seed is a 64-bit unsigned
            // value.
            options.seed = std::strtoull(text, &end, 10);
            if (end == text || *end != '\0') {
                std::fprintf(stderr, "number-devserver: --seed needs a whole number\n");
                return 2;
            }
        } else if (arg == "--bind") {
            options.bindAddress = value();
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--assets-dir") {
            options.assetsDir = value();
        } else {
            std::fprintf(stderr, "number-devserver: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }

    // Every thread inherits the blocked signals; the main thread waits for them.
    sigset_t signals;
    // This has to come before the server creates its threads. A thread with these signals
    // unblocked could receive one, and the default action would end the process without Stop. A
    // signal that arrives during startup stays pending until sigwait picks it up.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::Server server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "number-devserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("number-devserver listening on %s (data in %s)\n", server.BaseUrl().c_str(),
                options.dataDir.c_str());
    // The port has a line of its own, which lets a launching script read the number chosen for
    // --port 0.
    std::printf("port %d\n", server.port());
    // Output to a pipe or file is buffered, and the main thread is about to block; without the
    // flush a reader would not see the port until the program ends.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    // Stopping here rather than in the destructor makes the message below come after the shutdown;
    // the destructor's own Stop then finds no front and returns.
    server.Stop();
    std::printf("number-devserver stopped\n");
    return 0;
}
