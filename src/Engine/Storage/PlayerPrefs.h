// Unity's PlayerPrefs: a small typed key/value store for settings and progress flags.
//
// Each key holds one type (int, float or string). A getter asked for another type than
// the key holds returns its default, and a setter of another type replaces the key.
// Reads come from an in-memory map; every Set/Delete is written through to SQLite at
// once (WAL, synchronous=NORMAL), so a process killed at any moment keeps every call
// that returned. The WAL is folded into the database by a background thread, never on
// the calling thread, so a write does not stall on a checkpoint.
//
// Until Open() is called (and after Close()), the store lives in memory only and starts
// empty: tests and tools work without a file and nothing they set reaches the disk.
// A database that is damaged (SQLite says corrupt or not a database, or its integrity
// check fails) is moved aside as "<name>.corrupt-<n>" with an error in the log, and the
// store starts empty. Any other failure (a full disk, no permission) leaves the files as
// they are and the store in memory. All functions are thread-safe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
    bool operator==(const PrefEntry&) const = default;
};

class PlayerPrefs {
  public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every Set is already on disk when it returns; kept for Unity-style call sites.
    static void Save();

    // Opens (creating, with its folder) the database at `path` and loads it, replacing
    // whatever the store held. Returns false when no database could be used; the store
    // then stays in memory (the log says why).
    static bool Open(const std::filesystem::path& path);
    // Checkpoints and closes the database; the store is in memory and empty afterwards.
    static void Close();
    // Folds the WAL into the database file now (on the background thread); returns
    // once that is done.
    static void Flush();
    static bool IsOpen();
    // Writes since Open() that did not reach the database (the value stays in memory).
    static unsigned long FailedWrites();
    static std::filesystem::path Path();

    // Every key with its value, sorted by key (byte order).
    static std::vector<PrefEntry> Entries();
};

}  // namespace engine
