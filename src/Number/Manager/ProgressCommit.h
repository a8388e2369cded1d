// Saves one action's progress values and its board as a single step. Settings and the
// board file are two stores, and a process killed between writing one and the other would
// keep a prop's price without its result, or a merge's score with the board that earns it
// again. So the whole record is first written to a commit file (the moment the action
// counts as saved: an atomic rename), then the settings and the board are written, then
// the commit file is removed. Start-up finishes a record a killed process left behind
// before anything reads the progress; a commit file that cannot be read is kept aside and
// changes nothing.
//
// When a write fails (a full or failing disk) the commit file stays, and every later save
// goes on top of it, so it never holds values older than the store's: the next start
// writes them all.
//
// Only the puzzle's own progress keys are taken from a commit file: it is a file in the
// data folder, and the rest of the store (the cash layer's balances) is not its business.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Number {

class ProgressCommit {
  public:
    static constexpr const char* kFileName = "/progress-commit.json";

    struct Record {
        std::map<std::string, int> prefs;     // stored key -> value
        std::optional<std::vector<int>> map;  // the board file's "map", when it changes
        bool operator==(const Record&) const = default;
    };

    // Writes `record` (see above) on top of a commit file still there. `commitPath` is the
    // commit file, `boardPath` the board save file. One value to write needs no commit file
    // unless it fails. Returns false (logged) when something could not be written; what
    // was written stays consistent.
    static bool Save(const Record& record, const std::string& commitPath,
                     const std::string& boardPath);
    // Finishes the record left in `commitPath`, if any, and removes the file.
    static void Recover(const std::string& commitPath, const std::string& boardPath);
    // The board of a record still waiting in `commitPath` (its write failed, also at the
    // last start): newer than the board file, so the board to show. nullopt when none.
    static std::optional<std::vector<int>> PendingMap(const std::string& commitPath);

    static std::string Serialize(const Record& record);
    // The record in `text`; nullopt (and why in `error`) unless it is a well-formed record
    // of known keys and a 25-cell map.
    static std::optional<Record> Parse(std::string_view text, std::string* error = nullptr);

  private:
    static void Apply(const Record& record, const std::string& boardPath, bool* ok);
};

}  // namespace Number
