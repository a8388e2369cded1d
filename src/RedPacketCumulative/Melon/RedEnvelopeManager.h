// The reward ledger: the player's balances as the reward server last reported them (each
// balance is a stored setting under the player's id, never a copy in memory), the templates
// the server sends, the start-up conversation (country templates once per run, login
// resent at most five times, full templates), one Send... per request, and one handler
// per reply that applies it and broadcasts the events the panes follow. See
// docs/cashlayer.md.
//
// Pump: a reply whose text contains "TIPS" is shown as a tip (without its first five
// characters) and no handler runs; any other reply is parsed into the class named by its
// type and given to the handler registered for that type. A parse failure or a failing
// handler is logged ("捕获到消息错误,类型为:" + type, then the error) and the reply dropped;
// what the handler applied before it failed stays.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Frameworks/KozuGames/Config/RedPacketConfig.h"
#include "Frameworks/UIFramework/FEvent.h"
#include "RedPacketCumulative/Melon/GCMessage/CashModel.h"
#include "RedPacketCumulative/Melon/GCMessage/ConstantTemplate.h"
#include "RedPacketCumulative/Melon/GCMessage/CountryModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/GCSlots.h"
#include "RedPacketCumulative/Melon/GCMessage/ReplyRegistry.h"
#include "RedPacketCumulative/Melon/GCMessage/ScratchInfoTemplate.h"
#include "RedPacketCumulative/Melon/GCMessage/SlotModel.h"
#include "RedPacketCumulative/Melon/GCMessage/SpeedTemplate.h"
#include "RedPacketCumulative/Melon/RedPacketListener.h"
#include "RedPacketCumulative/Network/Message.h"
#include "RedPacketCumulative/Network/MessageHandler.h"
#include "RedPacketCumulative/Other/EmptyMonoSingleton.h"

namespace RedPacketCumulative {

class GCCheckRedPacket;
class GCGameProcess;
class GCInitModel;
class GCReceive;
class GCScratchCard;
class GCStartWithdraw;
class GCWakeUp;
class GCWatchAd;

struct ScratchParams {
    int groupId = 0;
    std::vector<int> goodsList;
    int bonusType = 0;
    float bounsNum = 0;
    int cardType = 0;
};

// The panes a reward picture flies to.
enum class FlyTarget { MoneyPane, MelonPane, ThirdCoinPane };

// The pieces of the cash layer's screen the ledger drives: the tip box, the congratulation
// tip, the fly animations and the scratch timers. Each one fills its entry when it starts;
// until then a tip is logged ("Tips: " + text) and shown as a toast, a fly lands at once and
// the scratch lists stay in the ledger (`scratchFreeCounts` ...).
struct LedgerScreen {
    std::function<void(const std::string& text)> showTips;
    std::function<void(const std::string& text)> showCongratulations;
    // Flies `count` pictures `sprite` (-1: the animation's own number) to the pane, then runs
    // `onLanded` once.
    std::function<void(FlyTarget target, const std::string& sprite, int count,
                       std::function<void()> onLanded)>
        fly;
    std::function<void(const std::vector<int>&)> refreshScCount;
    std::function<void(const std::vector<int>&)> refreshScTime;
    std::function<void(const std::vector<int>&)> refreshScAdCount;
    // Free cards left for group `groupId` (1-based).
    std::function<int(int groupId)> freeCardCount;
};

class RedEnvelopeManager : public EmptyMonoSingleton<RedEnvelopeManager> {
  public:
    template <class... Args>
    using Event = kozu::uiframework::FEvent<Args...>;

    // Login applied; slot or cash table received.
    static inline Event<> redEnvelopeOpen;
    // Cash changed and its fly animation ended; withdraw reply.
    static inline Event<> moneyUpdate;
    // Partner coins changed and the fly animation ended.
    static inline Event<> thirdCoinUpdate;
    static inline Event<> totalThirdCoinUpdate;
    // Melon changed (after the fly animation); withdraw reply.
    static inline Event<int> melonUpdate;
    // Slot progress: merges counted, merges needed.
    static inline Event<int, int> mergeCountUpdate;
    static inline Event<float> scratchProgressHandler;
    static inline Event<> scratchCompleteHandler;
    static inline Event<> continueScratchHandler;
    static inline Event<> refreshScratchWindow;
    static inline Event<> nextScratchHandler;
    static inline Event<> surplusOfflineUseTimeUpdate;
    static inline Event<> offlineDuringTimeUpdate;
    static inline Event<bool> controlCloseHandler;
    static inline Event<> receiveOnlineUpdate;

    // Stored settings.
    static constexpr const char* kMergeCountKey = "Merge_Count_Key";
    static constexpr const char* kMergeMaxCountKey = "Merge_Max_Count_Key";
    static constexpr const char* kAdRedCountKey = "Ad_Red_Count_Key";
    static constexpr const char* kScratchPath = "Sprite/Scratch/ggl";
    static constexpr int kRequestTimeoutMs = 5000;
    static constexpr int kMaxLoginRetries = 5;

    std::shared_ptr<RedPacketListener> listener;
    // The cash layer's switches; null until the configuration is applied.
    std::shared_ptr<KozuGames::Config::RedPacketConfig> config;
    GCLogin gcLogin;
    // Cached package name reported to the reward server.
    std::string fakerPackName;
    // The reward server's base URL chosen for this run.
    std::string url;
    int redOpenCount = 0;
    int redCloseCount = 0;
    std::string MoneyString;
    std::string thirdCurString;
    std::vector<CashModel> cashPage;
    std::vector<SlotModel> slotPage;
    std::vector<CountryModel> countryPage;
    std::vector<SpeedTemplate> onlineSpeedPage;
    std::vector<SpeedTemplate> offlineSpeedPage;
    ConstantTemplate constantPage;
    std::vector<ScratchInfoTemplate> scratchInfoPage;
    int country = 0;  // CountryWithCurrencyEnums
    std::string scratchPath = kScratchPath;
    ScratchParams scratchParams;
    int64_t offlineDuringTime = 0;  // milliseconds
    int offlineSurplusTime = 0;     // seconds
    int addOfflineTimeAdSurplusNum = 0;
    int slotCount = 0;
    int errorCount = 0;
    // Cash envelopes a player may take without a video (the game configuration's
    // skipAdCount, handed over by the cash layer's start-up before LoadConfig).
    int skipAdCount = 2;
    // Reply type name ("RedPacketCumulative.GCLogin") -> handler; never cleared.
    std::unordered_map<std::string, MessageHandler> messagesEventDic;
    std::optional<std::chrono::steady_clock::time_point> lastSendInitModelTime;
    bool isSendingCountryModelMsg = false;
    GCSlots tempGcSlots;
    int64_t lastWakeTime = 0;  // Unix seconds
    // Scratch lists as the server last gave them, while no scratch timers are attached.
    std::vector<int> scratchFreeCounts;
    std::vector<int> scratchRestoreTimes;
    std::vector<int> scratchAdRestores;

    static inline LedgerScreen screen;

    // --- state -------------------------------------------------------------------------
    int64_t PlayerId() const { return playerId_; }
    bool Initialized() const { return initialized_; }
    bool IsLoginSuccess() const { return isLoginSuccess_; }
    // The layer is live: initialised, logged in, a player id, switched on.
    bool IsRedEnvelopeOpen() const;
    bool isConnectServer() const { return initialized_ && playerId_ != 0; }
    bool IsAbroad() const { return config && config->isAbroad; }

    // --- balances (stored under the player's id) ------------------------------------------
    // The stored "PlayerId" text, else the decimal PlayerId.
    std::string BalanceKeyPrefix() const;
    float PlayerMoney() const;
    void SetPlayerMoney(float value);
    int PlayerMelon() const;
    void SetPlayerMelon(int value);
    float PlayerThirdCoin() const;
    void SetPlayerThirdCoin(float value);
    float PlayerTotalThirdCoins() const;
    void SetPlayerTotalThirdCoins(float value);
    static int MergeCount();
    static void SetMergeCount(int value);
    static int MaxMergeCount();
    static void SetMaxMergeCount(int value);
    static int AdRedCount();
    static void SetAdRedCount(int value);

    // --- country -----------------------------------------------------------------------
    // The country record of the player's `country` (empty when the table has none).
    CountryModel GetCountrySymbol(int countryCode = -1) const;
    int GetLanguage() const;
    static bool CheckCountryCardByIp(int c);
    static bool CheckCountryCardByLanguage(int c);
    int GetLocalLanguage() const;
    std::string getGiftByCountry() const;
    std::string GetMoneyBgInCountriesByLanguage(int countryCode = -1) const;
    int GetMoneyLimitInCountriesByLanguageFirst() const;
    int GetMoneyLimitInCountriesByLanguage() const;
    void RefreshState() { redEnvelopeOpen.BroadCastEvent(); }

    // config->fakerPacketName when set, else the app's own package identifier; cached.
    const std::string& GetFakerPackName();
    bool DebugOn() const { return config && config->debugOn; }
    // Writes to the log only when debugOn is set.
    void DebugLog(std::string_view text) const;

    // --- start-up and requests -----------------------------------------------------------
    // Switches the layer on when the configuration says so: a server drawn from its list,
    // the transport, the failure tip, then the country templates (once per run). Once
    // started, a later call only takes the new switches and listener.
    void LoadConfig(const KozuGames::Config::RedPacketConfig& redPacketConfig,
                    std::shared_ptr<RedPacketListener> redPacketListener);
    // The transport part of the start-up: the base URL, Initialized, and the transport on
    // this object with no network predicate (replies still queued are dropped).
    void InitTransport(std::string baseUrl);
    void SendLoginMsg();
    // 4: the country templates (once per run); anything else: the full templates, at most
    // once in 3 s.
    void SendInitModelMsg(int type);
    void UpdateGameProcess() { SendGameProcessMsg(); }
    void SendGameProcessMsg();
    void SendGamePassMsg();
    void SendSlotsMsg();
    bool SendCheckRedMsg();
    void SendStartWithdrawMsg(std::function<void(GCStartWithdraw&)> callback);
    void SendScratchMsg(int groupId);
    void SendNextScratchMsg(int groupId) { SendScratchMsg(groupId); }
    void SendScratchCard(int groupId);
    void SendReceive(int type, int groupId, int time, int cardType);
    void SendWatchAd(int type, int id, std::function<void()> errorAction);
    void SendWakeUp();
    bool canSendWakeUpMsg(int64_t now);
    void OpenRedPacket();
    void CloseRed();

    // --- reply handlers ------------------------------------------------------------------
    void InitModelHandle(GCInitModel& reply);
    void SetModelData(GCInitModel& reply);
    void LoginHandle(GCLogin& reply);
    void FailLogin();
    void GameProcessHandle(GCGameProcess& reply);
    void GamePassHandle(GCGameProcess& reply);
    void SlotsHandle(GCSlots& reply);
    void CheckRedHandle(GCCheckRedPacket& reply);
    void GetStartWithdrawHandle(GCStartWithdraw& reply);
    void ScratchCardHandle(GCScratchCard& reply);
    void ReceiveHandle(GCReceive& reply);
    void WatchAdHandle(GCWatchAd& reply);
    void WakeUpHandle(GCWakeUp& reply);
    void checkOffline();
    void checkBonusReceive(int bonusType, std::function<void()> next);

    // --- dispatch table and pump ---------------------------------------------------------
    void AddMessageEvent(const std::string& receiveType, MessageHandler handler);
    // Leaves the entry without a handler; logs "找不到key" when there is no entry.
    void RemoveMessageEvent(const std::string& msgType);
    // The reply class of a full name ("RedPacketCumulative.GCLogin"), else of a short name
    // ("GCLogin"); null when neither matches.
    static const ReplyClass* GetClassByName(std::string_view typeName);

    // The pump: one message per frame while initialised.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    // The pump's work on one message (also for tests and the fuzz target).
    void HandleMessage(const Message& message);

    // Shows a tip through the tip box (screen.showTips), else logs "Tips: " + text and shows
    // it as the host's toast.
    static void ShowTips(const std::string& text);
    // Opens the framework window registered under `className`; a class not registered is
    // logged ("window class missing: " + name) and nothing opens.
    static void OpenWindow(const std::string& className);
    static void CloseWindow(const std::string& className);
    static bool IsWindowOpen(const std::string& className);

    // Tests and restarts of the layer in one process: forget the run's state (the stored
    // balances stay).
    void ResetRun();

  private:
    void Fly(FlyTarget target, const std::string& sprite, int count,
             std::function<void()> onLanded);
    void SetScratchCounts(const std::vector<int>& counts);
    void SetScratchTimes(const std::vector<int>& times);
    void SetScratchAdCounts(const std::vector<int>& counts);
    int FreeCardCount(int groupId) const;
    int SlotCondition(int index) const;

    bool initialized_ = false;
    bool isLoginSuccess_ = false;
    int64_t playerId_ = 0;
};

}  // namespace RedPacketCumulative
