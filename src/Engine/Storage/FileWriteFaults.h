// A way for tests to make the crash-safe file writes fail as a failing disk would. While
// an injector is set, every FileUtil::WriteAllTextAtomic asks it first; a non-zero errno
// fails that write the way a real write error does (the old file stays as it was).
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class FileWriteFaults {
  public:
    // Returns the errno to fail the write of `path` with, or 0 to let it through.
    using Injector = std::function<int(const std::filesystem::path& path)>;

    // An empty injector ends the faults. Thread-safe.
    static void Set(Injector injector);
    // The injector's answer for `path`; 0 when none is set.
    static int Check(const std::filesystem::path& path);
};

}  // namespace engine
