#include "Number/Red/GameConfigManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/tracking/AdjustDataTracker.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"
#include "Number/Manager/GameManager.h"
#include "Number/Red/TableRedpacketListener.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInstallReferrer.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/CGBase.h"
#include "RedPacketCumulative/Network/NetworkManager.h"

namespace Number {

using KozuGames::Config::ConfigManager;
using RedPacketCumulative::RedEnvelopeManager;

namespace {

// The configuration the loader has chosen for this player, else the one applied last.
std::shared_ptr<GameConfig> ChosenConfig(const std::shared_ptr<GameConfig>& applied) {
    auto chosen = KozuGames::Config::GameConfigHelper::GetConfig<GameConfig>();
    return chosen ? chosen : applied;
}

void StoreVerdict(bool isOrganic) {
    engine::PlayerPrefs::SetInt(GameConfigManager::kIsOrganicKey, isOrganic ? 1 : 0);
}

void TrackNewUserLoginOnce() {
    if (engine::PlayerPrefs::GetInt(GameConfigManager::kNewUserLoginCountKey) != 0)
        return;
    KozuGames::tracking::DataTrackingManager::Instance()->trackEvent("NewUserLogin");
    engine::PlayerPrefs::SetInt(GameConfigManager::kNewUserLoginCountKey, 1);
}

std::string AttributionKey() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    return appConfig ? appConfig->adjustKey : std::string();
}

}  // namespace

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
    // Timer, address switch and cash layer are set up before the login hook lets the game go on.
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
    // Only the flag changes here; _config stays as it was, so the flag alone does not prove that a
    // configuration exists.
    gameConfigManagerLoadDone = true;
}

void GameConfigManager::InitRedPacket(const std::shared_ptr<GameConfig>& config) {
    if (hooks.initRewardTimer)
        hooks.initRewardTimer(static_cast<int>(config->popInterval));
    RedPacketCumulative::NetworkManager::SetIpTest(config->isOpenIpTest, config->fakeIp);
    if (config->redPacketConfig.isOpenRedEnvelope)
        InitRedEnvelope();
}

bool GameConfigManager::isOldPlayer() {
    return RedPacketCumulative::CGBase::UserId() != 0;
}

void GameConfigManager::InitRedEnvelope() {
    if (!gameConfigManagerLoadDone)
        return;
    const std::shared_ptr<GameConfig> cfg = ChosenConfig(_config);
    if (!cfg)
        return;
    const bool isNew = !isOldPlayer();
    bool askedAttribution = false;
    if (isNew && !AttributionKey().empty()) {
        TrackNewUserLoginOnce();
        auto* attribution = KozuGames::tracking::AdjustDataTracker::Instance();
        if (cfg->isOpenOrganicRedEnvelope) {
            engine::Debug::Log("自然量直接开启");
            InitIsOrganicRedEnvelope();
            attribution->GetInstallStatus(StoreVerdict);
        } else {
            const bool organicCanShow = cfg->isOrganicCanShowRedEnvelope;
            attribution->GetInstallStatus([this, organicCanShow](bool isOrganic) {
                StoreVerdict(isOrganic);
                if (!isOrganic || organicCanShow)
                    InitIsOrganicRedEnvelope();
            });
        }
        askedAttribution = true;
    }
    if (isNew && cfg->openInstallReferrer) {
        TrackNewUserLoginOnce();
        if (!cfg->isOpenInstallReferrerOrganicRedEnvelope) {
            KozuGames::tracking::GoogleInstallPlugin::Instance()->GetInstallStatus(
                [this](bool isOrganic) {
                    // Sent once the ledger knows the player: a verdict that comes before the
                    // login would otherwise never reach the server.
                    referrerToSend_ = true;
                    SendInstallReferrer();
                    if (!isOrganic)
                        InitIsOrganicRedEnvelope();
                });
            return;
        }
        engine::Debug::Log("自然量直接开启");
        InitIsOrganicRedEnvelope();
        return;
    }
    if (askedAttribution)
        return;
    InitIsOrganicRedEnvelope();
}

void GameConfigManager::SendInstallReferrer() {
    if (!referrerToSend_)
        return;
    RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    if (!ledger->isConnectServer()) {
        if (!waitingForLogin_) {
            waitingForLogin_ = true;
            RedEnvelopeManager::redEnvelopeOpen.AddEventHandler(
                {this, &GameConfigManager::SendInstallReferrer});
        }
        return;
    }
    referrerToSend_ = false;
    try {
        std::make_shared<RedPacketCumulative::CGInstallReferrer>()->SendMessage(
            RedEnvelopeManager::kRequestTimeoutMs);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("CGInstallReferrer: ") + error.what());
    }
}

void GameConfigManager::InitIsOrganicRedEnvelope() {
    const std::shared_ptr<GameConfig> cfg = ChosenConfig(_config);
    if (!cfg)
        return;
    // Found, not made: a GameManager made here would start the configuration again.
    if (auto* game = engine::Scene::Active()->FindObjectOfType<GameManager>())
        game->red = true;
    RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    ledger->skipAdCount = cfg->skipAdCount;
    ledger->LoadConfig(cfg->redPacketConfig, std::make_shared<TableRedpacketListener>());
}

}  // namespace Number
