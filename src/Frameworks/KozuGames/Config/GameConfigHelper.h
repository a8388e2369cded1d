// The static access point to the game configuration for every subsystem. The remote
// configuration is published here only once a downloaded document is in place, so readers
// that must stay off on the packaged copy (trackers, error reports) ask
// IsRemoteConfigLoaded() / GetRemoteConfig<T>(); GetConfig<T>() (in ConfigManager.h) gives
// the chosen configuration, remote or local. Also reads the packaged document directly,
// for the ad manager's start before any configuration is loaded. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"
#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Config/IGameConfig.h"

namespace KozuGames::Config {

class GameConfigHelper {
  public:
    using Handler = frameworks::Callback<std::shared_ptr<IGameConfig>>;

    // Path of the packaged document (a text resource).
    static constexpr const char* kLocalConfigPath = "Configs/GameConfig/GameConfig";

    static bool IsRemoteConfigLoaded() { return static_cast<bool>(_Instance); }
    // The remote configuration as T, or null while there is none (or it is no T).
    template <class T>
    static std::shared_ptr<T> GetRemoteConfig() {
        return std::dynamic_pointer_cast<T>(_Instance);
    }
    // ConfigManager<T>::Instance()->GetConfig(); defined in ConfigManager.h.
    template <class T>
    static std::shared_ptr<T> GetConfig();
    static void SetGameConfig(std::shared_ptr<IGameConfig> gameConfig);

    // Raised right after the loader's own loaded / remote-loaded event. An empty action is
    // ignored.
    static void SetonConfigLoadedEvent(const Handler& action);
    static void SetonRemoteConfigLoadedEvent(const Handler& action);

    // The packaged document's text, cached once read; empty when it cannot be read.
    static std::string GetLocalAdConfigJson();
    // The first configuration of the packaged document as JSON text; nullopt on any error.
    static std::optional<std::string> GetLocalConfig();
    // The first ad configuration of the first configuration of the packaged document;
    // nullopt on any error.
    static std::optional<AdConfig> GetLocalAdConfig();

    // Loader side: raise the events (only when they have handlers).
    static void RaiseConfigLoaded(const std::shared_ptr<IGameConfig>& config);
    static void RaiseRemoteConfigLoaded(const std::shared_ptr<IGameConfig>& config);

    // Forgets the configuration, the handlers and the cached text (tests).
    static void Reset();

  private:
    inline static std::shared_ptr<IGameConfig> _Instance;
    inline static std::string configText;
    inline static frameworks::MulticastDelegate onConfigLoadedEvent;
    inline static frameworks::MulticastDelegate onRemoteConfigLoadedEvent;
};

}  // namespace KozuGames::Config
