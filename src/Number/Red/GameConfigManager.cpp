#include "Number/Red/GameConfigManager.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"

namespace Number {

using KozuGames::Config::ConfigManager;

std::string GameConfigManager::ConfigURL() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    const BuildTools::LocalizedConfig* localized =
        appConfig ? appConfig->GetLocalizedConfig() : nullptr;
    if (!localized) {
        // Every download then fails and the packaged copy serves.
        engine::Debug::LogError("GameConfigManager: the app settings name no configURL");
        return {};
    }
    return localized->configURL;
}

void GameConfigManager::Init() {
    // The install referrer is judged by this game's configuration.
    KozuGames::tracking::GoogleInstallPlugin::SetOrganicExpressionSource([] {
        auto config = KozuGames::Config::GameConfigHelper::GetConfig<GameConfig>();
        return config ? config->organicEvalExpression : GameConfig().organicEvalExpression;
    });
    ConfigManager<GameConfig>::Instance()->Init(
        this, ConfigURL(), {this, &GameConfigManager::OnConfigLoaded},
        {this, &GameConfigManager::OnConfigLoadedFailed}, nullptr,
        {this, &GameConfigManager::OnRemoteConfigLoad});
}

void GameConfigManager::OnConfigLoaded(std::shared_ptr<GameConfig> config) {
    _config = config;
    gameConfigManagerLoadDone = true;
    InitRedPacket(config);
    if (hooks.initAd)
        hooks.initAd(config->adConfigs, config);
    if (hooks.showBannerAd)
        hooks.showBannerAd();
    if (hooks.login)
        hooks.login(false);
}

void GameConfigManager::OnRemoteConfigLoad(std::shared_ptr<GameConfig> config) {
    _config = config;
    successLoadRemoteConfig = true;
    InitRedPacket(config);
}

void GameConfigManager::OnConfigLoadedFailed() {
    gameConfigManagerLoadDone = true;
}

void GameConfigManager::InitRedPacket(const std::shared_ptr<GameConfig>& config) {
    if (hooks.initRewardTimer)
        hooks.initRewardTimer(static_cast<int>(config->popInterval));
    if (hooks.setIpTest)
        hooks.setIpTest(config->isOpenIpTest, config->fakeIp);
    if (config->redPacketConfig.isOpenRedEnvelope)
        InitRedEnvelope();
}

void GameConfigManager::InitRedEnvelope() {
    if (hooks.initRedEnvelope)
        hooks.initRedEnvelope();
}

}  // namespace Number
