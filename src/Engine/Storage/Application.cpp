#include "Engine/Storage/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"

#ifndef NUMBER_ASSETS_DIR
#define NUMBER_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

struct PathState {
    std::mutex mutex;
    std::string persistentOverride;
    std::string dataOverride;
    std::string lastFailed;  // so a failing folder is reported once, not on every call
    std::string savingDisabled;
};

PathState& State() {
    static PathState state;
    return state;
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME at /home/user,
// the result is /home/user/.local/share/ followed by the folder name.
std::string DefaultPersistentPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/" + Application::kFolderName;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.local/share/" + Application::kFolderName;
    }
    // No home at all (a bare service account): fall back to the working folder.
    return std::string(".") + "/" + Application::kFolderName;
}

}  // namespace

std::string Application::persistentDataPath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string path =
        state.persistentOverride.empty() ? DefaultPersistentPath() : state.persistentOverride;
    std::string error;
    // The path is returned even when creation fails, so callers must handle errors when they write
    // there.
    if (!FileUtil::CreateDirectories(path, &error) && path != state.lastFailed) {
        Debug::LogError("Application.persistentDataPath: " + error);
        state.lastFailed = path;
    }
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // "/data//" becomes "/data", while "/" alone is kept by the size test. An empty path brings
    // the default back.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    state.persistentOverride = std::move(path);
}

void Application::DisableSaving(std::string reason) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.savingDisabled = reason.empty() ? "saving is off" : std::move(reason);
}

void Application::EnableSaving() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.savingDisabled.clear();
}

std::string Application::savingDisabledReason() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.savingDisabled;
}

bool Application::CheckPersistentDataWritable(std::string* error) {
    const std::string folder = persistentDataPath();
    if (!FileUtil::CreateDirectories(folder, error))
        return false;
    // A few bytes are enough to meet a read-only mount or a full disk; nothing needs to
    // reach the platter, so there is no sync to pay for at every start.
    // One fixed name, so a kill at this point leaves nothing new behind; two games racing
    // on it each still write through their own descriptor.
    const std::string probe = folder + "/.write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot create '" + probe + "': " + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "ok\n", 3) == 3;
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written && error)
        *error = "cannot write '" + probe + "': " + std::strerror(writeErrno);
    return written;
}

std::string Application::dataPath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.dataOverride.empty() ? std::string(NUMBER_ASSETS_DIR) : state.dataOverride;
}

std::string Application::streamingAssetsPath() {
    return dataPath();
}

void Application::SetDataPath(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    state.dataOverride = std::move(path);
}

}  // namespace engine
