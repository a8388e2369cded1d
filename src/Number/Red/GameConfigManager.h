// Loads this game's configuration at start-up and applies it: the reward timer, the
// reward-server address test switch, the cash layer's organic gate, then the ads and the
// login panel. The gate decides whether the cash layer starts for this player: a returning
// player (a stored player id) at once; a new one by the attribution verdict and the
// install referrer, as the configuration's switches say (docs/cashlayer.md). The reward
// timer and the ads are reached through `hooks`, which they fill in when they start.
//
//   GameConfigManager::Instance()->hooks.initAd = [](auto& ads, auto& config) { ... };
//   GameConfigManager::Instance()->Init();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Number/Red/GameConfig.h"

namespace Number {

// The calls into other subsystems, in the order OnConfigLoaded makes them. An empty hook
// is skipped.
struct GameConfigManagerHooks {
    // The reward countdown (RedCountDown.Init) with popInterval cut to whole seconds.
    std::function<void(int popIntervalSeconds)> initRewardTimer;
    // The ad manager (AdManager.InitAd): builds the adapters from the ad list.
    std::function<void(const std::vector<KozuGames::Config::AdConfig>& adConfigs,
                       const std::shared_ptr<GameConfig>& config)>
        initAd;
    // The ad manager (AdManager.showBannerAd).
    std::function<void()> showBannerAd;
    // The game's entry object (GameManager.Login): lets the login panel finish loading.
    std::function<void(bool)> login;
};

class GameConfigManager : public KozuGames::Singleton::SingletonComponent<GameConfigManager> {
  public:
    // Starts ConfigManager<GameConfig> with this object as host and the configuration
    // address of the app settings.
    void Init();

    void OnConfigLoaded(std::shared_ptr<GameConfig> config);
    void OnRemoteConfigLoad(std::shared_ptr<GameConfig> config);
    void OnConfigLoadedFailed();
    void InitRedPacket(const std::shared_ptr<GameConfig>& config);
    // The organic gate; decides whether the cash layer starts.
    void InitRedEnvelope();
    // Starts the cash layer: GameManager's `red` flag, then the ledger's LoadConfig with the
    // chosen configuration's cash-layer switches.
    void InitIsOrganicRedEnvelope();
    // A player id is stored.
    static bool isOldPlayer();

    static constexpr const char* kIsOrganicKey = "isOrganic";
    static constexpr const char* kNewUserLoginCountKey = "NewUserLoginCount";

    // The download address format handed to the loader ("{0}" version, "{1}" Unix ms): the
    // configURL of the app settings' localised entry.
    static std::string ConfigURL();

    GameConfigManagerHooks hooks;

    // A configuration (remote or local) has been applied, or loading has finally failed.
    bool gameConfigManagerLoadDone = false;
    bool gameAddDataTracker = false;
    // The remote configuration has arrived and been applied.
    bool successLoadRemoteConfig = false;
    bool isUnOrganic = false;
    // The configuration applied last.
    std::shared_ptr<GameConfig> _config;
    bool isLoad = false;

  private:
    // The install referrer's verdict came: send the referrer now if the ledger knows the
    // player, else at its next redEnvelopeOpen.
    void SendInstallReferrer();
    bool referrerToSend_ = false;
    bool waitingForLogin_ = false;
};

}  // namespace Number
