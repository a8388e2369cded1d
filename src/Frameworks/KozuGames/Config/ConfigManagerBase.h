// The part of the configuration loader that does not depend on the record type: the
// download, the packaged fallback, the retries and the order of the events. See
// ConfigManager.h for the whole timeline.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/Json.h"
#include "Engine/Routines/Routine.h"
#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"
#include "Frameworks/KozuGames/Config/ThirdPartyConfigLoader.h"

namespace KozuGames::Config {

class ConfigManagerBase {
  public:
    using FailedHandler = frameworks::Callback<>;

    ConfigManagerBase(const ConfigManagerBase&) = delete;
    ConfigManagerBase& operator=(const ConfigManagerBase&) = delete;

    void EnableRemoteRetryInEditorMode() { _enableRemoteRetryInEditor = true; }
    bool remoteRetryInEditorEnabled() const { return _enableRemoteRetryInEditor; }

    void AddConfigFailedHandler(const FailedHandler& handler) { onConfigFailedEvent.Add(handler); }
    void RemoveConfigFailedHandler(const FailedHandler& handler) {
        onConfigFailedEvent.RemoveAll(handler);
    }

    // A document text (remote or packaged) has been obtained.
    bool isConfigLoaded() const { return configLoaded; }
    // The downloaded document text has been obtained.
    bool isRemoteLoaded() const { return remoteLoaded; }
    // The start-up ended on a document that did not parse: nothing more is attempted.
    bool hasGivenUp() const { return gaveUp_; }
    const std::string& remoteURL() const { return remoteURL_; }

    // The document text as a JSON tree with the placeholders filled in (the loader's own
    // first step of parsing); nullopt and `error` when it is not JSON.
    static std::optional<engine::Json::Value> ParseDocumentTree(std::string_view text,
                                                                std::string* error);
    // remoteURL with "{0}" the version and "{1}" the time in Unix milliseconds.
    static std::string FormatDownloadUrl(std::string_view remoteURL, std::string_view version,
                                         int64_t unixTimeMs);

  protected:
    ConfigManagerBase() = default;
    virtual ~ConfigManagerBase();

    // Stores the arguments and starts the start-up routine on `owner`.
    void StartLoading(engine::MonoBehaviour* owner, std::string remoteURL,
                      ThirdPartyConfigLoader* thirdPartyConfigLoader);

    // The typed steps.
    // Parses into the group; false (with `error`) when the text does not parse or holds
    // no configuration.
    virtual bool ReadGroup(std::string_view text, std::string* error) = 0;
    // Whether ReadGroup would take `text`, without reading it in.
    virtual bool CheckGroup(std::string_view text, std::string* error) const = 0;
    // Replaces the group only if `text` parses and holds a configuration; false when it
    // does not parse.
    virtual bool ReadReplacementGroup(std::string_view text, std::string* error) = 0;
    virtual bool GroupEnablesConfigLoader() const = 0;
    virtual float GroupConfigLoaderTimeout() const = 0;
    // Picks the configuration for `label` from the group; returns the chosen one's label.
    virtual std::string ChooseConfig(const std::string& label) = 0;
    // The loaded event and its helper twin (guarded: an exception is logged).
    virtual void RaiseLoaded() = 0;
    // Publishes the configuration to GameConfigHelper and raises the remote-loaded event
    // and its twin; `guarded` catches and logs an exception of a handler.
    virtual void RaiseRemoteLoaded(bool guarded) = 0;
    // GameConfigHelper::SetGameConfig(config).
    virtual void PublishConfig() = 0;

    frameworks::MulticastDelegate onConfigFailedEvent;
    bool configLoaded = false;
    bool remoteLoaded = false;

  private:
    engine::Routine StartLoad();
    engine::Routine loadConfig(bool readLocal);
    engine::Routine ParseConfig(std::string text);
    void RaiseFailed();

    std::string remoteURL_;
    ThirdPartyConfigLoader* _configLoader = nullptr;
    engine::MonoBehaviour* owner_ = nullptr;
    engine::LifeWatch ownerWatch_;
    engine::Coroutine routine_;
    bool _enableRemoteRetryInEditor = false;
    bool gaveUp_ = false;
};

}  // namespace KozuGames::Config
