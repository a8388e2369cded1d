// The puzzle's saved progress and layout settings, and the JSON file operations of its
// save files. One scene component (SimplenessMonoSingle) holding the four settings
// records; the file operations are static, so the board model and tools use them without
// a scene.
//
// Files: SaveJson pretty-prints a JSON record (4-space indent, fields in declaration
// order) and replaces the file atomically (a crash leaves the old or the new file, never a
// torn one). LoadJson gives a default record for a missing or empty file. A file that is
// not valid JSON for the record is logged as an error, kept aside as
// "<file>.corrupt-<n>" so nothing is lost when it is next written, and reads as a
// default record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"
#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Number/GameConfigs/AudioConfig.h"
#include "Number/GameConfigs/GameStatusConfig.h"
#include "Number/GameConfigs/LoginConfig.h"
#include "Number/GameConfigs/ViewConfig.h"

namespace Number {

class GameDataManager : public SimplenessMonoSingle<GameDataManager> {
  public:
    LoginConfig loginConfig;
    GameStatusConfig gameConfig;
    ViewConfig viewConfig;
    AudioConfig audioConfig;

    // Layout first, then progress (after finishing a save a killed process left half
    // done, see ProgressCommit).
    void Init();

    // Ends the hold on progress writes (GameStatusConfig::HoldWrites) and saves what was
    // held together with `map`, the board's ids when the board changed, as one step.
    bool CommitProgress(std::optional<std::vector<int>> map);

    // The files of one step's save, in the persistent data folder.
    static std::string CommitPath();
    static std::string BoardPath();

    // Writes `data` to `path` as pretty-printed JSON; false (and an error in the log) when
    // the file could not be written, in which case the old file is untouched.
    template <class T>
    static bool SaveJson(const T& data, const std::string& path) {
        return WriteStr(path, engine::Json::ToJson(data, true));
    }

    // The record in `path`; a default record when the file is missing, empty or unreadable.
    template <class T>
    static T LoadJson(const std::string& path) {
        return ParseJson<T>(ReadStr(path), path);
    }

    // The reading half of LoadJson: `text` as read from `path` (which names the file in
    // the log and is the file kept aside when the text is not a valid record).
    template <class T>
    static T ParseJson(std::string_view text, const std::string& path) {
        T record{};
        if (text.empty())
            return record;
        std::string error;
        if (!engine::Json::FromJsonOverwrite(text, record, &error)) {
            ReportUnreadable(path, error);
            return T{};
        }
        return record;
    }

    // The file's text; empty when it does not exist (or cannot be read, which is logged).
    static std::string ReadStr(const std::string& path);
    // Replaces the whole file (creating it), atomically.
    static bool WriteStr(const std::string& path, std::string_view str);

    // Renames the file to "<path>.corrupt-<n>" (first free n) so it survives the next
    // write; logs where it went. Nothing happens when the file does not exist.
    static void KeepAside(const std::string& path);

  private:
    static void ReportUnreadable(const std::string& path, const std::string& error);
};

}  // namespace Number
