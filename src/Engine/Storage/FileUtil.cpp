/*
 * Reads and replaces whole files through raw POSIX descriptors, with short writes and interrupted
 * calls handled here. An atomic write runs from TemporaryPathFor through WriteFully, fsync, close
 * and rename, and a step that fails removes the temporary file. A crash can still leave one
 * behind, so RemoveStaleTemporaryFiles parses the same name pattern back to find the writer's pid.
 * Failures come back as a return value plus an optional error text.
 */
#include "Engine/Storage/FileUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>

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

// write may take fewer bytes than asked, so the loop moves on by what it took: with 10 bytes and a
// first result of 4, the next call starts at offset 4 with 6 left. An empty view makes no call and
// succeeds. On false, errno still holds the cause for the caller.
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

// The pid of a "<name>.tmp-<pid>-<n>" name, or 0 when the name is not one of ours.
pid_t TemporaryFilePid(const std::string& name) {
    // The last match counts, since the file's own name may contain the marker too. In
    // "save.json.tmp-4242-7" the digits start 5 characters past the match, giving pid 4242 and
    // counter 7; a match at position 0 has no file name before it.
    const size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp == 0)
        return 0;
    const char* begin = name.c_str() + tmp + 5;
    const char* end = name.c_str() + name.size();
    long pid = 0;
    auto [afterPid, ec] = std::from_chars(begin, end, pid);
    // A pid of 0 or below must be refused, because kill takes such values as process groups, not
    // as one process.
    if (ec != std::errc() || afterPid == end || *afterPid != '-' || pid <= 0 ||
        pid > std::numeric_limits<pid_t>::max())
        return 0;
    unsigned long counter = 0;
    auto [afterCounter, ec2] = std::from_chars(afterPid + 1, end, counter);
    if (ec2 != std::errc() || afterCounter != end)
        return 0;
    return static_cast<pid_t>(pid);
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
    // The rename puts a new inode in place, so the old file's permission bits are carried over: a
    // 0600 file is replaced by one created with 0600.
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        SetError(error, "cannot write '" + path.string() + "': cannot create temporary file '" +
                            temporary.string() + "': " + ErrnoText(errno));
        return false;
    }
    // The error code comes in by value because close and unlink may overwrite errno before the
    // text is built.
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
    // The data must be on disk before the rename, or a power loss could leave the final name
    // pointing to an incomplete file.
    if (FsyncRetrying(fd) != 0)
        return fail("fsync failed", errno);
    int closeResult = ::close(fd);
    // Marks the descriptor as gone, so that fail does not close the same number twice.
    fd = -1;
    if (closeResult != 0)
        return fail("close failed", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("rename failed", errno);

    // The rename itself only survives a power loss once the folder entry is on disk.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // Best effort: the new file is already in place, so a folder that cannot be opened or synced
    // does not turn the write into a failure.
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
    // The size is only a hint for reserving. The loop reads until end of file, so a file that
    // grows or reports size 0 is still read in full.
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

int FileUtil::RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return 0;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    // A failed increment moves the iterator to the end, so the loop stops and the count so far is
    // returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const pid_t pid = TemporaryFilePid(entry.path().filename().string());
        if (pid == 0 || !entry.is_regular_file(ec))
            continue;
        // kill(pid, 0) fails with ESRCH only when no such process exists. A live pid may
        // be a reused one, so age decides for those: no write takes a minute.
        const bool writerGone = ::kill(pid, 0) != 0 && errno == ESRCH;
        const auto written = entry.last_write_time(ec);
        // When the time cannot be read the file counts as young, and then goes only if its writer
        // is gone.
        const bool old = !ec && now - written > std::chrono::minutes(1);
        if ((writerGone || old) && ::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool FileUtil::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    std::error_code statError;
    // The folder being there decides, not ec, so one that somebody else created in the meantime
    // counts as success.
    if (std::filesystem::is_directory(path, statError))
        return true;
    SetError(error, "cannot create folder '" + path.string() +
                        "': " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace engine
