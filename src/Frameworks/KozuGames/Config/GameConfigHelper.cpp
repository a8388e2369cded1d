/*
 * Holds what the rest of the game reads without knowing the record type: the published
 * configuration, the two events and the text of the packaged document. ConfigManager fills in the
 * configuration and raises the events, while the packaged text is loaded on first request. The
 * local getters read that text directly and work before any loading has begun.
 */
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"

#include "Engine/Json/Json.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"

namespace KozuGames::Config {
namespace {

// configs[0] of the packaged document, placeholders filled in; nullopt on any error.
std::optional<engine::Json::Value> LocalFirstConfig() {
    const std::string text = GameConfigHelper::GetLocalAdConfigJson();
    if (text.empty())
        return std::nullopt;
    std::optional<engine::Json::Value> document = engine::Json::Parse(text);
    if (!document || !document->is_object())
        return std::nullopt;
    auto configs = document->find("configs");
    if (configs == document->end() || !configs->is_array() || configs->empty())
        return std::nullopt;
    // Moved out of the temporary tree, so placeholders are filled in for this one element only.
    engine::Json::Value first = std::move(configs->front());
    ConfigPlaceholders::ApplyToDocument(first);
    return first;
}

}  // namespace

void GameConfigHelper::SetGameConfig(std::shared_ptr<IGameConfig> gameConfig) {
    _Instance = std::move(gameConfig);
}

void GameConfigHelper::SetonConfigLoadedEvent(const Handler& action) {
    onConfigLoadedEvent.Add(action);
}

void GameConfigHelper::SetonRemoteConfigLoadedEvent(const Handler& action) {
    onRemoteConfigLoadedEvent.Add(action);
}

// Returns the raw text with its placeholders still in place; callers fill them in after parsing.
// An empty cache means not loaded yet, so a missing resource is looked up again on each call.
std::string GameConfigHelper::GetLocalAdConfigJson() {
    if (configText.empty())
        configText = engine::Resources::LoadText(kLocalConfigPath).value_or("");
    return configText;
}

std::optional<std::string> GameConfigHelper::GetLocalConfig() {
    std::optional<engine::Json::Value> first = LocalFirstConfig();
    if (!first)
        return std::nullopt;
    return engine::Json::Dump(*first);
}

std::optional<AdConfig> GameConfigHelper::GetLocalAdConfig() {
    std::optional<engine::Json::Value> first = LocalFirstConfig();
    // The first element of configs may be any JSON value, so its type is checked before looking up
    // a field.
    if (!first || !first->is_object())
        return std::nullopt;
    auto adConfigs = first->find("adConfigs");
    if (adConfigs == first->end() || !adConfigs->is_array() || adConfigs->empty())
        return std::nullopt;
    AdConfig config;
    if (!engine::Json::FromValueOverwrite(adConfigs->front(), config))
        return std::nullopt;
    return config;
}

void GameConfigHelper::RaiseConfigLoaded(const std::shared_ptr<IGameConfig>& config) {
    onConfigLoadedEvent.Invoke<std::shared_ptr<IGameConfig>>(config);
}

void GameConfigHelper::RaiseRemoteConfigLoaded(const std::shared_ptr<IGameConfig>& config) {
    onRemoteConfigLoadedEvent.Invoke<std::shared_ptr<IGameConfig>>(config);
}

// Drops the handlers as well, so they must be added again afterwards; the next request reads the
// packaged text anew.
void GameConfigHelper::Reset() {
    _Instance.reset();
    configText.clear();
    onConfigLoadedEvent.Clear();
    onRemoteConfigLoadedEvent.Clear();
}

}  // namespace KozuGames::Config
