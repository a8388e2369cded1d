// A small tmpfs mounted on a fresh folder, to run a disk full or read-only on purpose.
// Mounting needs root; mounted() is false elsewhere and the test skips.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace engine::testing {

class SmallTmpfs {
  public:
    explicit SmallTmpfs(size_t bytes) : path_(dir_ / "fs") {
        std::filesystem::create_directory(path_);
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ =
            ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Takes every free byte with one file; true once a write has failed for want of space.
    bool Fill() {
        const int fd = ::open((path_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        ssize_t written = 0;
        while ((written = ::write(fd, block.data(), block.size())) > 0) {
        }
        const bool full = written < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
    void Free() { std::filesystem::remove(path_ / kFiller); }

    bool MakeReadOnly() {
        return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    static constexpr const char* kFiller = "filler";

  private:
    TempDir dir_;
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace engine::testing
