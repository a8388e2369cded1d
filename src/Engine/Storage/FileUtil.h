// Whole-file reads and crash-safe whole-file writes. WriteAllTextAtomic goes through a
// temporary file in the same folder and a rename, so a crash at any moment leaves either
// the old or the new file complete, never a torn mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtil {
  public:
    // Writes `bytes` to a temporary file next to `path`, flushes and fsyncs it, renames it
    // over `path` and fsyncs the folder. On failure the old file is untouched, the
    // temporary file is removed and `error` (if given) says what went wrong.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view bytes,
                                   std::string* error = nullptr);

    // The whole file, or nullopt with `error` set (missing file, unreadable, a folder).
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path,
                                                  std::string* error = nullptr);

    static bool Exists(const std::filesystem::path& path);

    // True when the file is gone afterwards (a missing file counts as deleted).
    static bool Delete(const std::filesystem::path& path, std::string* error = nullptr);

    // Creates the folder and its parents; true if it exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);

    // Removes the temporary files ("<name>.tmp-<pid>-<n>") that interrupted atomic writes
    // left in `folder`: those of a process that no longer runs, and any older than a
    // minute. Returns how many went.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
};

}  // namespace engine
