// Unity's Application paths. persistentDataPath is where saves and PlayerPrefs live:
// the --data-dir override if one was set, else $XDG_DATA_HOME/number-game, else
// $HOME/.local/share/number-game; the folder is created on first use.
// dataPath/streamingAssetsPath are the read-only assets folder (NUMBER_ASSETS_DIR from
// the build unless overridden, e.g. for an installed game).
#pragma once

#include <string>

namespace engine {

class Application {
  public:
    static std::string persistentDataPath();
    // Empty restores the default lookup.
    static void SetPersistentDataPath(std::string path);

    static std::string dataPath();
    static std::string streamingAssetsPath();
    // Empty restores NUMBER_ASSETS_DIR.
    static void SetDataPath(std::string path);

    // Whether this run can keep progress. The app turns saving off when the data folder
    // or the settings database cannot be used; the game then plays on, and the save
    // paths leave every file as it was.
    static void DisableSaving(std::string reason);
    static void EnableSaving();
    // Why saving is off; empty while it works.
    static std::string savingDisabledReason();

    // Creates persistentDataPath() and writes and removes a small probe file there; false
    // with `error` when nothing can be kept (read-only, a file in the way, a full disk).
    static bool CheckPersistentDataWritable(std::string* error);

    static constexpr const char* kFolderName = "number-game";
};

}  // namespace engine
