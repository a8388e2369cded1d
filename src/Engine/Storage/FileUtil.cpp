#include "Engine/Storage/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "Engine/Storage/FileWriteFaults.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

std::string ErrnoText(int code) {
    return std::strerror(code);
}

bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

int FsyncRetrying(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    // Unique per process and call, so concurrent writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::string name = path.filename().string();
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return path.parent_path() / name;
}

}  // namespace

bool FileUtil::WriteAllTextAtomic(const std::filesystem::path& path, std::string_view bytes,
                                  std::string* error) {
    if (path.filename().empty()) {
        SetError(error, "cannot write '" + path.string() + "': not a file name");
        return false;
    }
    const std::filesystem::path temporary = TemporaryPathFor(path);
    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        SetError(error, "cannot write '" + path.string() + "': cannot create temporary file '" +
                            temporary.string() + "': " + ErrnoText(errno));
        return false;
    }
    auto fail = [&](const char* step, int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        SetError(error, "cannot write '" + path.string() + "': " + step + ": " + ErrnoText(code));
        return false;
    };
    if (const int injected = FileWriteFaults::Check(path))
        return fail("write failed", injected);
    if (!WriteFully(fd, bytes))
        return fail("write failed", errno);
    if (FsyncRetrying(fd) != 0)
        return fail("fsync failed", errno);
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0)
        return fail("close failed", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("rename failed", errno);

    // The rename itself only survives a power loss once the folder entry is on disk.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        FsyncRetrying(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> FileUtil::ReadAllText(const std::filesystem::path& path,
                                                 std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot read '" + path.string() + "': " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetError(error, "cannot read '" + path.string() + "': it is a folder");
        return std::nullopt;
    }
    std::string text;
    if (info.st_size > 0)
        text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            int code = errno;
            ::close(fd);
            SetError(error, "cannot read '" + path.string() + "': " + ErrnoText(code));
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

bool FileUtil::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileUtil::Delete(const std::filesystem::path& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    SetError(error, "cannot delete '" + path.string() + "': " + ErrnoText(errno));
    return false;
}

bool FileUtil::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    std::error_code statError;
    if (std::filesystem::is_directory(path, statError))
        return true;
    SetError(error, "cannot create folder '" + path.string() +
                        "': " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace engine
