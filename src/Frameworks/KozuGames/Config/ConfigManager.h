// The configuration loader for one record type T (a DefaultGameConfig or a record derived
// from it): downloads the configuration document, falls back to the packaged copy, picks
// this player's configuration and keeps retrying until the downloaded one is in place.
//
//   ConfigManager<GameConfig>::Instance()->Init(this, configURL, {this, &X::OnLoaded},
//                                               {this, &X::OnFailed}, nullptr,
//                                               {this, &X::OnRemoteLoaded});
//
// Start-up timeline (one routine on the owner, all waits are frame and scaled-time waits):
//  1. Download remoteURL ("{0}" version, "{1}" Unix ms). On failure use the packaged
//     "Configs/GameConfig/GameConfig"; if that is empty too, raise the failed event and try
//     the whole step again 5 s later.
//  2. Parse the text, choose the configuration by the stored "userLabel" or by a ratio
//     draw, store its label. A text that does not parse raises the failed event and ends
//     everything (no loaded event, no more attempts).
//  3. Raise the loaded event, then GameConfigHelper's twin.
//  4. If the download succeeded: publish the configuration to GameConfigHelper, raise the
//     remote-loaded event and its twin; done.
//  5. Else download again every 1 s until one succeeds; parse it, publish it, raise the
//     remote-loaded event and its twin.
// An exception of a loaded or remote-loaded handler in steps 3 and 4 is logged.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Config/ConfigManagerBase.h"
#include "Frameworks/KozuGames/Config/GameConfigGroup.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"

namespace KozuGames::Config {

template <class T>
class ConfigManager : public ConfigManagerBase {
  public:
    using ConfigHandler = frameworks::Callback<std::shared_ptr<T>>;

    // The loader of type T, made on first use.
    static ConfigManager* Instance() {
        if (!Slot())
            Slot().reset(new ConfigManager());
        return Slot().get();
    }
    // Drops the loader; the next Instance() makes a fresh one (tests). While the loader is
    // still loading, every routine of its owner stops.
    static void ResetInstance() { Slot().reset(); }

    void Init(engine::MonoBehaviour* owner, std::string remoteURL,
              const ConfigHandler& onConfigLoaded, const FailedHandler& onConfigFailed = {},
              ThirdPartyConfigLoader* thirdPartyConfigLoader = nullptr) {
        Init(owner, std::move(remoteURL), onConfigLoaded, onConfigFailed, thirdPartyConfigLoader,
             ConfigHandler());
    }

    // Called once.
    void Init(engine::MonoBehaviour* owner, std::string remoteURL,
              const ConfigHandler& onConfigLoaded, const FailedHandler& onConfigFailed,
              ThirdPartyConfigLoader* thirdPartyConfigLoader,
              const ConfigHandler& onRemoteConfigLoaded) {
        OnConfigLoadedEvent.Add(onConfigLoaded);
        if (onConfigFailed)
            onConfigFailedEvent.Add(onConfigFailed);
        if (onRemoteConfigLoaded)
            onRemoteConfigLoadedEvent.Add(onRemoteConfigLoaded);
        else
            onRemoteConfigLoadedEvent.Add(ConfigHandler([](std::shared_ptr<T>) {}));
        StartLoading(owner, std::move(remoteURL), thirdPartyConfigLoader);
    }

    // The chosen configuration; while there is none, a new default record each call.
    std::shared_ptr<T> GetConfig() const { return config ? config : std::make_shared<T>(); }
    bool HasConfig() const { return static_cast<bool>(config); }
    // The last parsed document.
    const GameConfigGroup<T>& configGroup() const { return _configGroup; }

    void AddConfigLoadedHandler(const ConfigHandler& handler) { OnConfigLoadedEvent.Add(handler); }
    void RemoveConfigLoadedHandler(const ConfigHandler& handler) {
        OnConfigLoadedEvent.RemoveAll(handler);
    }

    // The document as the loader reads it: JSON, placeholders filled in, fields by name.
    static std::optional<GameConfigGroup<T>> ParseDocument(std::string_view text,
                                                           std::string* error = nullptr) {
        std::optional<engine::Json::Value> tree = ParseDocumentTree(text, error);
        if (!tree)
            return std::nullopt;
        GameConfigGroup<T> group;
        if (!engine::Json::FromValueOverwrite(*tree, group, error))
            return std::nullopt;
        return group;
    }

  private:
    ConfigManager() = default;

    static std::unique_ptr<ConfigManager>& Slot() {
        static std::unique_ptr<ConfigManager> instance;
        return instance;
    }

    bool ReadGroup(std::string_view text, std::string* error) override {
        std::optional<GameConfigGroup<T>> group = ParseDocument(text, error);
        if (!group)
            return false;
        if (group->configs.empty()) {
            // Nothing to choose from: treated like a broken document.
            *error = "the document holds no configuration";
            return false;
        }
        _configGroup = std::move(*group);
        return true;
    }

    bool CheckGroup(std::string_view text, std::string* error) const override {
        std::optional<GameConfigGroup<T>> group = ParseDocument(text, error);
        if (group && group->configs.empty())
            *error = "the document holds no configuration";
        return group && !group->configs.empty();
    }

    bool ReadReplacementGroup(std::string_view text, std::string* error) override {
        std::optional<GameConfigGroup<T>> group = ParseDocument(text, error);
        if (!group)
            return false;
        if (!group->configs.empty())
            _configGroup = std::move(*group);
        return true;
    }

    bool GroupEnablesConfigLoader() const override { return _configGroup.enableConfigLoader; }
    float GroupConfigLoaderTimeout() const override { return _configGroup.configLoaderTimeout; }

    std::string ChooseConfig(const std::string& label) override {
        const T* chosen = _configGroup.GetConfigByLabel(label);
        config = chosen ? std::make_shared<T>(*chosen) : nullptr;
        return config ? config->getUserLabel() : std::string();
    }

    void RaiseLoaded() override {
        if (OnConfigLoadedEvent.empty() || !config)
            return;
        try {
            OnConfigLoadedEvent.Invoke<std::shared_ptr<T>>(config);
            GameConfigHelper::RaiseConfigLoaded(config);
        } catch (const std::exception& exception) {
            engine::Debug::LogError(std::string("Config loaded handler failed: ") +
                                    exception.what());
        }
    }

    void RaiseRemoteLoaded(bool guarded) override {
        if (!guarded) {
            onRemoteConfigLoadedEvent.Invoke<std::shared_ptr<T>>(config);
            GameConfigHelper::RaiseRemoteConfigLoaded(config);
            return;
        }
        if (onRemoteConfigLoadedEvent.empty() || !remoteLoaded || !config)
            return;
        GameConfigHelper::SetGameConfig(config);
        try {
            onRemoteConfigLoadedEvent.Invoke<std::shared_ptr<T>>(config);
            GameConfigHelper::RaiseRemoteConfigLoaded(config);
        } catch (const std::exception& exception) {
            engine::Debug::LogError(std::string("Remote config loaded handler failed: ") +
                                    exception.what());
        }
    }

    void PublishConfig() override { GameConfigHelper::SetGameConfig(config); }

    std::shared_ptr<T> config;
    GameConfigGroup<T> _configGroup;
    frameworks::MulticastDelegate OnConfigLoadedEvent;
    frameworks::MulticastDelegate onRemoteConfigLoadedEvent;
};

template <class T>
std::shared_ptr<T> GameConfigHelper::GetConfig() {
    return ConfigManager<T>::Instance()->GetConfig();
}

}  // namespace KozuGames::Config
