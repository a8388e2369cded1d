/*
 * Checks a web address, hands it to an opener program and reports whether the launch got under
 * way. Open runs the check first, then copies the launcher and the program name out of one
 * mutex-guarded state shared by the whole process, and calls either the installed launcher or
 * Spawn with the vector {program, url}. Spawn forks twice and reaps the middle process, so the
 * program itself runs in a process the caller does not wait for.
 */
#include "Frameworks/KozuGames/android/WebOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Net/CurlLibrary.h"

namespace KozuGames::android {

namespace {

struct State {
    std::mutex lock;
    WebOpener::Launcher launcher;
    std::string program = WebOpener::kDefaultProgram;
};

State& Shared() {
    static State state;
    return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case. The cast keeps
        // bytes above 0x7f non-negative, since tolower is undefined for negative values other than
        // EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool WebOpener::IsWebUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes)
        return false;
    size_t hostStart;
    if (StartsWithIgnoringCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithIgnoringCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#') {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool WebOpener::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        engine::Debug::LogError("WebOpener: refused a page address that is not an http(s) URL");
        return false;
    }
    Launcher launcher;
    std::string program;
    {
        // The lock covers only the copying. The launcher runs after it is released, so it may
        // itself call SetLauncher or SetProgram without deadlocking on the non-recursive mutex.
        State& state = Shared();
        std::lock_guard lock(state.lock);
        launcher = state.launcher;
        program = state.program;
    }
    const std::vector<std::string> argv{program, url};
    const bool started = launcher ? launcher(argv) : Spawn(argv);
    if (!started)
        engine::Debug::LogError("WebOpener: could not start " + program);
    return started;
}

void WebOpener::SetLauncher(Launcher launcher) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.launcher = std::move(launcher);
}

void WebOpener::SetProgram(std::string program) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.program = program.empty() ? kDefaultProgram : std::move(program);
}

bool WebOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        return false;
    // Everything the children need is prepared before fork: after it, only
    // async-signal-safe calls are made.
    std::vector<char*> args;
    // The pointers borrow the text of argv, which must stay unchanged until the exec; the extra
    // slot holds the null that ends the vector.
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> environment = engine::CurlLibrary::ChildEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The child starts the opener as a grandchild and leaves at once, so the
        // grandchild belongs to init and never becomes this process's zombie.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
                // If the process had a standard descriptor closed, open may have returned 0, 1 or
                // 2; closing it then would undo the redirection.
                if (devNull > STDERR_FILENO)
                    close(devNull);
            }
            execvpe(args[0], args.data(), envp.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the middle process unreaped.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace KozuGames::android
