/*
 * Runs the client side of the reward server's conversation and keeps the player's balances,
 * counters and template tables. Start-up is a chain: LoadConfig picks a server and asks for the
 * country table, its reply triggers the login, and the login reply opens the layer and asks for
 * the full tables. Requests name a handler, but replies wait in the transport until Update takes
 * one and HandleMessage parses and dispatches it. Handlers store the new values first and then
 * broadcast events, move icons or open windows. Balances and merge counters live in PlayerPrefs,
 * the remaining state in this object until ResetRun.
 */
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

#include <algorithm>

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Localization/NativeLanguage.h"
#include "RedPacketCumulative/Melon/CGMassage/CGCheckRedPacket.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGameProcess.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInitModel.h"
#include "RedPacketCumulative/Melon/CGMassage/CGLogin.h"
#include "RedPacketCumulative/Melon/CGMassage/CGReceive.h"
#include "RedPacketCumulative/Melon/CGMassage/CGScratchCard.h"
#include "RedPacketCumulative/Melon/CGMassage/CGSlots.h"
#include "RedPacketCumulative/Melon/CGMassage/CGStartWithdraw.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWakeUp.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWatchAd.h"
#include "RedPacketCumulative/Melon/CountryWithCurrencyEnums.h"
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/Melon/GCMessage/GCScratchCard.h"
#include "RedPacketCumulative/Melon/GCMessage/GCStartWithdraw.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWatchAd.h"
#include "RedPacketCumulative/Melon/GCMessage/MessageEnums.h"
#include "RedPacketCumulative/Network/CGBase.h"
#include "RedPacketCumulative/Network/NetworkManager.h"
#include "RedPacketCumulative/Network/Utf8Text.h"

namespace RedPacketCumulative {

namespace {

using engine::PlayerPrefs;

// Window in which a repeated request for the full tables is dropped; it is not sent later.
constexpr auto kTemplateGuard = std::chrono::seconds(3);

// 12.5 becomes "12.50". The buffer holds the largest float too: 39 digits, a sign, the point and
// two decimals.
std::string TwoDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The shortest text that reads back as `value` ("7", "7.5"), as the server's numbers print.
std::string NumberText(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The whole text must be a number: "12.5" gives 12.5, while an empty text or "1,200" (parsing
// stops at the comma) throws. Inside a reply handler the exception ends that handler and
// HandleMessage logs it.
float ParseAmount(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("amount is not a number: \"" + text + "\"");
    return value;
}

// Accepts 0 (US) to 22 (SA), the bounds of the enumeration, and throws for anything else.
void CheckCountryCode(int c) {
    if (c < 0 || c > static_cast<int>(CountryWithCurrencyEnums::SA))
        throw std::out_of_range("country code out of range: " + std::to_string(c));
}

}  // namespace

// --- state ---------------------------------------------------------------------------------

bool RedEnvelopeManager::IsRedEnvelopeOpen() const {
    // Gate for most requests: the transport runs, the login reply has come with a non-zero id, and
    // the current configuration has the layer switched on. The pointer is tested before it is
    // read, since ResetRun empties it.
    return initialized_ && isLoginSuccess_ && playerId_ != 0 && config && config->isOpenRedEnvelope;
}

// The stored player id wins over the one in memory, so the balances of an earlier run can be read
// before this run's login. With id 57 the money key is "57PlayerMoney"; with neither id known the
// prefix is "0".
std::string RedEnvelopeManager::BalanceKeyPrefix() const {
    std::string stored = PlayerPrefs::GetString(CGBase::PLAYER_ID_KEY);
    return stored.empty() ? std::to_string(playerId_) : stored;
}

// The four balances have no copy in memory: each getter and setter goes straight to PlayerPrefs
// under the current prefix.
float RedEnvelopeManager::PlayerMoney() const {
    return PlayerPrefs::GetFloat(BalanceKeyPrefix() + "PlayerMoney");
}
void RedEnvelopeManager::SetPlayerMoney(float value) {
    PlayerPrefs::SetFloat(BalanceKeyPrefix() + "PlayerMoney", value);
}
int RedEnvelopeManager::PlayerMelon() const {
    return PlayerPrefs::GetInt(BalanceKeyPrefix() + "PlayerMelon");
}
void RedEnvelopeManager::SetPlayerMelon(int value) {
    PlayerPrefs::SetInt(BalanceKeyPrefix() + "PlayerMelon", value);
}
float RedEnvelopeManager::PlayerThirdCoin() const {
    return PlayerPrefs::GetFloat(BalanceKeyPrefix() + "PlayerThirdCoin");
}
void RedEnvelopeManager::SetPlayerThirdCoin(float value) {
    PlayerPrefs::SetFloat(BalanceKeyPrefix() + "PlayerThirdCoin", value);
}
// The key ends in "Coin" although the method says Coins. Getter and setter must keep the same
// text, or totals already stored are no longer found.
float RedEnvelopeManager::PlayerTotalThirdCoins() const {
    return PlayerPrefs::GetFloat(BalanceKeyPrefix() + "PlayerTotalThirdCoin");
}
void RedEnvelopeManager::SetPlayerTotalThirdCoins(float value) {
    PlayerPrefs::SetFloat(BalanceKeyPrefix() + "PlayerTotalThirdCoin", value);
}
// The merge and envelope counters use fixed keys without the player prefix, so they belong to the
// device and not to one player id.
int RedEnvelopeManager::MergeCount() {
    return PlayerPrefs::GetInt(kMergeCountKey);
}
void RedEnvelopeManager::SetMergeCount(int value) {
    PlayerPrefs::SetInt(kMergeCountKey, value);
}
int RedEnvelopeManager::MaxMergeCount() {
    return PlayerPrefs::GetInt(kMergeMaxCountKey);
}
void RedEnvelopeManager::SetMaxMergeCount(int value) {
    PlayerPrefs::SetInt(kMergeMaxCountKey, value);
}
int RedEnvelopeManager::AdRedCount() {
    return PlayerPrefs::GetInt(kAdRedCountKey);
}
void RedEnvelopeManager::SetAdRedCount(int value) {
    PlayerPrefs::SetInt(kAdRedCountKey, value);
}

// --- country -------------------------------------------------------------------------------

CountryModel RedEnvelopeManager::GetCountrySymbol(int /*countryCode*/) const {
    // The argument is ignored; the record is that of the current country. A country outside the
    // table gives an empty record, so a caller gets an empty currency symbol and no exception.
    if (country >= 0 && static_cast<size_t>(country) < countryPage.size())
        return countryPage[static_cast<size_t>(country)];
    return {};
}

// The server's country counts only when it is on the first of the two lists below: 8 (MX) is
// returned as it is, while 6 (BR) is not listed and leaves the choice to the device language.
int RedEnvelopeManager::GetLanguage() const {
    return CheckCountryCardByIp(country) ? country : GetLocalLanguage();
}

// This list and the one in CheckCountryCardByLanguage differ and share only MX, so adding a
// country to one does not add it to the other. Both throw for a code outside 0 to 22.
bool RedEnvelopeManager::CheckCountryCardByIp(int c) {
    CheckCountryCode(c);
    using C = CountryWithCurrencyEnums;
    switch (static_cast<C>(c)) {
        case C::CO:
        case C::MX:
        case C::PK:
        case C::EG:
        case C::NG:
        case C::TR:
        case C::ZA:
        case C::SA:
            return true;
        default:
            return false;
    }
}

bool RedEnvelopeManager::CheckCountryCardByLanguage(int c) {
    CheckCountryCode(c);
    using C = CountryWithCurrencyEnums;
    switch (static_cast<C>(c)) {
        case C::ID:
        case C::PH:
        case C::VN:
        case C::BR:
        case C::MX:
        case C::MY:
        case C::TH:
            return true;
        default:
            return false;
    }
}

int RedEnvelopeManager::GetLocalLanguage() const {
    using C = CountryWithCurrencyEnums;
    // Until the country table has come the answer is US, whatever the device language is.
    if (countryPage.empty())
        return static_cast<int>(C::US);
    switch (LanguageLocalizationManager::GetNativeSystem()) {
        case NativeLanguage::PT:
            return static_cast<int>(C::BR);
        case NativeLanguage::SP:
            // One language stands for one country here: SP gives MX (8), even for a player in
            // another country of that language. Languages without a case give US.
            return static_cast<int>(C::MX);
        case NativeLanguage::VN:
            return static_cast<int>(C::VN);
        case NativeLanguage::TH:
            return static_cast<int>(C::TH);
        case NativeLanguage::PH:
            return static_cast<int>(C::PH);
        case NativeLanguage::MY:
            return static_cast<int>(C::MY);
        case NativeLanguage::ID:
            return static_cast<int>(C::ID);
        case NativeLanguage::TR:
            return static_cast<int>(C::TR);
        case NativeLanguage::SA:
            return static_cast<int>(C::SA);
        default:
            return static_cast<int>(C::US);
    }
}

// Looks at the server's country alone; the device language plays no part, unlike in GetLanguage.
std::string RedEnvelopeManager::getGiftByCountry() const {
    if (country == static_cast<int>(CountryWithCurrencyEnums::TR))
        return "Pay/TR_tr";
    if (country == static_cast<int>(CountryWithCurrencyEnums::SA))
        return "Pay/SA_ar";
    return "Pay/amazon";
}

std::string RedEnvelopeManager::GetMoneyBgInCountriesByLanguage(int countryCode) const {
    // -1 stands for the current country. A code on the first list is used directly, so 5 gives
    // "Pay/CO". Otherwise the current country replaces it, if the second list has that one: asked
    // for 7 (CL) while the country is 6 (BR), the result is "Pay/BR".
    int code = countryCode == -1 ? country : countryCode;
    if (!CheckCountryCardByIp(code)) {
        code = country;
        if (!CheckCountryCardByLanguage(country))
            return "Pay/001";
    }
    // The list checks have already thrown for codes outside the enumeration, so the name is
    // expected to exist and "001" is a mere fallback.
    auto name = CountryWithCurrencyEnumsName(static_cast<CountryWithCurrencyEnums>(code));
    return "Pay/" + std::string(name.value_or("001"));
}

int RedEnvelopeManager::GetMoneyLimitInCountriesByLanguageFirst() const {
    // at() throws when the login reply has not come or carried no such entry. Entry 0 is the
    // amount before the first envelope, entry 1 the one after it.
    return gcLogin.firstMaxReward.at(0);
}

int RedEnvelopeManager::GetMoneyLimitInCountriesByLanguage() const {
    return gcLogin.firstMaxReward.at(1);
}

// The first call decides the name for the run: the configured one if it is not empty, else the
// app's own identifier. A configuration loaded later does not change it; only ResetRun clears it.
const std::string& RedEnvelopeManager::GetFakerPackName() {
    if (fakerPackName.empty()) {
        if (config && !config->fakerPacketName.empty())
            fakerPackName = config->fakerPacketName;
        else
            fakerPackName = KozuGames::android::SystemInfo::applicationIdentifier();
    }
    return fakerPackName;
}

void RedEnvelopeManager::DebugLog(std::string_view text) const {
    if (DebugOn())
        engine::Debug::Log(text);
}

// --- start-up ------------------------------------------------------------------------------

void RedEnvelopeManager::LoadConfig(const KozuGames::Config::RedPacketConfig& redPacketConfig,
                                    std::shared_ptr<RedPacketListener> redPacketListener) {
    // A repeated call takes over the listener in either case, but a configuration with the layer
    // switched off is ignored and the earlier one stays in force.
    if (initialized_) {
        // A later configuration (the remote one after the packaged one) starts the layer
        // again. Restarting the transport would drop replies still queued (the country
        // templates among them, which are never asked again, so no login would follow) and
        // add a second failure tip: the running conversation keeps its server and transport.
        if (redPacketConfig.isOpenRedEnvelope)
            config = std::make_shared<KozuGames::Config::RedPacketConfig>(redPacketConfig);
        listener = std::move(redPacketListener);
        engine::Debug::Log("RedEnvelopeManager: the cash layer is already started");
        return;
    }
    config = std::make_shared<KozuGames::Config::RedPacketConfig>(redPacketConfig);
    listener = std::move(redPacketListener);
    // Returning here or at the empty server list leaves initialized_ false, so a later
    // configuration can still start the layer.
    if (!config->isOpenRedEnvelope)
        return;
    if (config->redPacketServerUrl.empty()) {
        engine::Debug::LogError("RedEnvelopeManager: the configuration names no reward server");
        return;
    }
    const auto& urls = config->redPacketServerUrl;
    // One server is drawn at random and kept for the run. The empty list was turned away above, so
    // there is at least one to draw from.
    const int pick = engine::Random::Range(0, static_cast<int>(urls.size()));
    InitTransport(urls[static_cast<size_t>(pick)]);
    // One failure tip per transport: a fresh transport forgets the old handlers.
    NetworkManager::AddErrorHandlerAction(NetworkManager::ErrorHandler([](CGBase&) {
        // Without a localization manager the lookup key itself is shown, so the player still gets
        // a message.
        LanguageLocalizationManager* texts = LanguageLocalizationManager::GetInstance();
        ShowTips(texts ? texts->GetString("网络失败") : std::string("网络失败"));
    }));
    SendInitModelMsg(4);
}

void RedEnvelopeManager::InitTransport(std::string baseUrl) {
    url = std::move(baseUrl);
    // From here on Update takes replies, and further LoadConfig calls end in the branch for a
    // started layer.
    initialized_ = true;
    NetworkManager::Init(this);
}

// Type 4 asks for the country table. Any other value asks for the full set, and the value itself
// is not passed on; that request takes language and package from gcLogin, so it belongs after the
// login.
void RedEnvelopeManager::SendInitModelMsg(int type) {
    if (type == 4) {
        // The flag stays up after the reply; ResetRun lowers it. A second reply of this kind would
        // trigger a second login.
        if (isSendingCountryModelMsg)
            return;
        isSendingCountryModelMsg = true;
        std::make_shared<CGInitModel>(4, 0)
            ->SendMessage(kRequestTimeoutMs)
            .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::InitModelHandle));
        return;
    }
    // The steady clock keeps the guard independent of changes to the device's time. A request 2
    // seconds after the last one is dropped, as is one at exactly 3 seconds; the first always
    // passes because no time is stored yet.
    const auto now = std::chrono::steady_clock::now();
    if (lastSendInitModelTime && now - *lastSendInitModelTime <= kTemplateGuard)
        return;
    lastSendInitModelTime = now;
    std::make_shared<CGInitModel>(gcLogin.language, gcLogin.gamePackage)
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::InitModelHandle));
}

void RedEnvelopeManager::InitModelHandle(GCInitModel& reply) {
    // The tables must be stored before the login is built: the login reports a language from
    // GetLanguage, which falls back to US while the country table is empty.
    SetModelData(reply);
    if (reply.operateType == 4)
        SendLoginMsg();
    else
        checkOffline();
}

void RedEnvelopeManager::checkOffline() {
    // The value is the one LoginHandle stored, in milliseconds. Zero means there is no offline
    // reward to offer.
    if (offlineDuringTime > 0)
        OpenWindow("ActiveRewardWindow");
}

// Tables missing from the reply keep their present content, which lets the short country reply and
// the full set share this method.
void RedEnvelopeManager::SetModelData(GCInitModel& m) {
    if (m.HasField("countryPage")) {
        // Records are placed by id and not by arrival: three records with ids 2, 0, 1 fill slots
        // 0, 1 and 2. An id that is negative or not below the record count makes at() throw. The
        // new page is built aside, so the old table is then still whole.
        std::vector<CountryModel> page(m.countryPage.size());
        for (const CountryModel& record : m.countryPage)
            page.at(static_cast<size_t>(record.id)) = record;
        countryPage = std::move(page);
        country = m.countryIdByIp;
    }
    if (m.HasField("dSlotTemplate")) {
        // Stored before SlotCondition is called, which reads this table. The index is the number
        // of spins in the login reply: after 3 spins the merges needed are those of entry 3.
        slotPage = m.dSlotTemplate;
        SetMaxMergeCount(SlotCondition(gcLogin.totalSlotCount));
        redEnvelopeOpen.BroadCastEvent();
    }
    if (m.HasField("dCashTemplate")) {
        cashPage = m.dCashTemplate;
        redEnvelopeOpen.BroadCastEvent();
    }
    if (m.HasField("onlineSpeedTemplate"))
        onlineSpeedPage = m.onlineSpeedTemplate;
    if (m.HasField("offlineSpeedTemplate"))
        offlineSpeedPage = m.offlineSpeedTemplate;
    if (m.HasField("dScratchConstantTemplate"))
        constantPage = m.dScratchConstantTemplate;
    if (m.HasField("scratchInfoTemplate"))
        scratchInfoPage = m.scratchInfoTemplate;
}

// Does not clamp: with five steps, 0 to 4 are accepted and 5 throws, which stops the calling
// handler at that point.
int RedEnvelopeManager::SlotCondition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= slotPage.size())
        throw std::out_of_range("slot step " + std::to_string(index) + " beyond the slot table (" +
                                std::to_string(slotPage.size()) + " steps)");
    return slotPage[static_cast<size_t>(index)].condition;
}

void RedEnvelopeManager::SendLoginMsg() {
    std::make_shared<CGLogin>()
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::LoginHandle))
        .AddErrorAction([this] { FailLogin(); });
}

// The count is raised before the test, so the first attempt is followed by at most
// kMaxLoginRetries further ones. The next attempt goes out at once, without a delay.
void RedEnvelopeManager::FailLogin() {
    ++errorCount;
    if (errorCount <= kMaxLoginRetries)
        SendLoginMsg();
}

// The server's values replace the local ones; nothing is merged. Balances, progress, country and
// scratch lists all come from this one reply.
void RedEnvelopeManager::LoginHandle(GCLogin& r) {
    gcLogin = r;
    playerId_ = r.id;
    CGBase::SetUserId(r.id);
    SetPlayerMoney(r.currentMoney);
    SetPlayerMelon(static_cast<int>(r.currentGold));
    SetPlayerThirdCoin(r.curThirdCoins);
    SetPlayerTotalThirdCoins(r.totalThirdCoins);
    // The display text is kept as the server wrote it, beside the number, so the screen shows the
    // server's own formatting.
    MoneyString = r.currentMoneyStr;
    thirdCurString = NumberText(r.curThirdCoins);
    SetMergeCount(r.slotConditionProgress);
    slotCount = r.totalSlotCount;
    // Replaces the country that came with the country table.
    country = r.language;
    SetScratchCounts(r.scratchesSurplusArray);
    SetScratchTimes(r.scratchesDownTimeArray);
    SetScratchAdCounts(r.scratchesRestoreAdSurplusArray);
    // The envelope count outlives the run, so it is cleared only for a new player; SendCheckRedMsg
    // reads it to decide whether a video comes first.
    if (r.firstLogin)
        SetAdRedCount(0);
    PlayerPrefs::SetString(CGBase::PLAYER_ID_KEY, std::to_string(r.id));
    engine::Debug::Log("PlayerId:" + std::to_string(r.id));
    // Must be raised before the broadcast, since a receiver that asks IsRedEnvelopeOpen or sends a
    // request would otherwise find the layer closed.
    isLoginSuccess_ = true;
    redEnvelopeOpen.BroadCastEvent();
    // Any type but 4 gives the full set. gcLogin is already filled, so the request carries this
    // login's language and package name.
    SendInitModelMsg(-1);
    if (listener)
        listener->OnInitSuccess(gcLogin);
    // The listener runs before these lines, so in OnInitSuccess the offline values must be read
    // from the reply it is given. The reply to the full table request is handled by a later
    // Update, when checkOffline finds them set.
    offlineDuringTime = r.offlineDurationTime;
    offlineSurplusTime = r.surplusOfflineUseTime;
    addOfflineTimeAdSurplusNum = r.addOfflineTimeAdSurplusNum;
}

// --- game progress -------------------------------------------------------------------------

void RedEnvelopeManager::SendGameProcessMsg() {
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGGameProcess>(2)
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::GameProcessHandle));
}

void RedEnvelopeManager::GameProcessHandle(GCGameProcess& r) {
    // The new progress is stored before the event goes out, so a receiver reads the same number
    // from the event and from MergeCount.
    SetMergeCount(r.slotConditionProgress);
    mergeCountUpdate.BroadCastEvent(r.slotConditionProgress, MaxMergeCount());
    // Progress and pass replies share one reply type, so one handler takes both: a pass
    // reply is the one that moves the melon.
    if (r.currentGold != PlayerMelon())
        GamePassHandle(r);
}

void RedEnvelopeManager::SendGamePassMsg() {
    if (!IsRedEnvelopeOpen())
        return;
    // Differs from SendGameProcessMsg only in the type. Both replies arrive under one type name
    // and the table keeps one handler per name, so both must register the same handler.
    std::make_shared<CGGameProcess>(1)
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::GameProcessHandle));
}

void RedEnvelopeManager::GamePassHandle(GCGameProcess& r) {
    // The balance changes at once but the display event waits for the icon to land. The callback
    // reads the balance at that moment, so it shows the latest value if another reply came in
    // between.
    SetPlayerMelon(r.currentGold);
    Fly(FlyTarget::MelonPane, "Sprite/MoveGold", 1,
        [this] { melonUpdate.BroadCastEvent(PlayerMelon()); });
}

void RedEnvelopeManager::SendSlotsMsg() {
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGSlots>()
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::SlotsHandle));
}

void RedEnvelopeManager::SlotsHandle(GCSlots& r) {
    tempGcSlots = r;
    SetPlayerMoney(r.currentMoney);
    MoneyString = r.currentMoneyStr;
    SetPlayerMelon(r.currentGold);
    // The count already includes this spin, so the requirement is that of the next step: a count
    // of 4 reads entry 4. A count beyond the table throws before the progress is changed or the
    // window opens.
    slotCount = r.totalSlotCount;
    const int needed = SlotCondition(slotCount);
    SetMaxMergeCount(needed);
    SetMergeCount(r.slotConditionProgress);
    mergeCountUpdate.BroadCastEvent(r.slotConditionProgress, needed);
    OpenWindow("LuckySlotsWindow");
}

// --- cash envelope, withdrawal -------------------------------------------------------------

bool RedEnvelopeManager::SendCheckRedMsg() {
    if (!IsRedEnvelopeOpen())
        return false;
    // Shared by both paths below, so an envelope behind a video sends the same request as a free
    // one.
    auto send = [this] {
        std::make_shared<CGCheckRedPacket>()
            ->SendMessage(kRequestTimeoutMs)
            .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::CheckRedHandle))
            .AddErrorAction([] { CloseWindow("TakeMoneyWindow"); });
    };
    // The first skipAdCount envelopes need no video: with 2, counts 0 and 1 send at once, and from
    // count 2 on the video comes first.
    if (AdRedCount() < skipAdCount) {
        send();
        return true;
    }
    // Without a listener the result is false and nothing is sent. Otherwise it is what
    // ShowRewardAd returns, and the request waits until the listener runs the callback.
    return listener && listener->ShowRewardAd("RedPacket", send, true);
}

void RedEnvelopeManager::CheckRedHandle(GCCheckRedPacket& r) {
    // Counted on the reply and not on sending, so a request that fails uses up no free envelope.
    SetAdRedCount(AdRedCount() + 1);
    // The reply holds the balance as text only. If it is not a number, the handler ends here with
    // the balance unchanged.
    SetPlayerMoney(ParseAmount(r.currentMoneyStr));
    MoneyString = r.currentMoneyStr;
    CloseWindow("TakeMoneyWindow");
    Fly(FlyTarget::MoneyPane, "Sprite/MoveMoney", -1, [] { moneyUpdate.BroadCastEvent(); });
    // Symbol "R$" and amount "5.20" give "+R$5.20". Without a country record the symbol is empty
    // and the tip is "+5.20".
    const std::string tip = "+" + GetCountrySymbol().currencySymbol + r.redMoney;
    if (screen.showCongratulations)
        screen.showCongratulations(tip);
    else
        engine::Debug::Log("Congratulations: " + tip);
}

void RedEnvelopeManager::SendStartWithdrawMsg(std::function<void(GCStartWithdraw&)> callback) {
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGStartWithdraw>()
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler<GCStartWithdraw>(
            [this, callback = std::move(callback)](GCStartWithdraw& reply) {
                // The balances are stored before the caller's callback runs, so it can read them
                // from the manager. It is not called when the layer is closed.
                GetStartWithdrawHandle(reply);
                if (callback)
                    callback(reply);
            }));
}

// Takes the balances whether or not the withdrawal succeeded; the caller finds the outcome in the
// reply's succeed field.
void RedEnvelopeManager::GetStartWithdrawHandle(GCStartWithdraw& r) {
    SetPlayerMoney(r.money);
    moneyUpdate.BroadCastEvent();
    SetPlayerMelon(r.melon);
    melonUpdate.BroadCastEvent(r.melon);
}

// --- scratch cards, receive ----------------------------------------------------------------

void RedEnvelopeManager::SendScratchMsg(int groupId) {
    if (!IsRedEnvelopeOpen())
        return;
    // With no free card left no request goes out; the player is offered a video instead.
    if (FreeCardCount(groupId) > 0)
        SendScratchCard(groupId);
    else
        OpenWindow("WatchAdWindow");
}

void RedEnvelopeManager::SendScratchCard(int groupId) {
    // Does not look at the free count: SendScratchMsg has done so, and WatchAdHandle comes here
    // after a video.
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGScratchCard>(groupId)
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::ScratchCardHandle))
        .AddErrorAction([] { controlCloseHandler.BroadCastEvent(true); });
}

void RedEnvelopeManager::ScratchCardHandle(GCScratchCard& r) {
    // Set before the window is told or opened, because neither the event nor the open call carries
    // the card.
    scratchParams =
        ScratchParams{r.scratchGroupId, r.goodIconIdList, r.bonusType, r.bonusNum, r.cardType};
    if (IsWindowOpen("ScratchGameWindow"))
        nextScratchHandler.BroadCastEvent();
    else
        OpenWindow("ScratchGameWindow");
}

void RedEnvelopeManager::SendReceive(int type, int groupId, int time, int cardType) {
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGReceive>(type, groupId, time, cardType)
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::ReceiveHandle));
}

void RedEnvelopeManager::ReceiveHandle(GCReceive& r) {
    SetPlayerMoney(r.currentMoney);
    SetPlayerThirdCoin(r.curThirdCoins);
    // This reply has no balance text, so it is made here: 12.5 shows as "12.50", while 7 partner
    // coins show as "7".
    MoneyString = TwoDecimals(r.currentMoney);
    thirdCurString = NumberText(r.curThirdCoins);
    SetPlayerTotalThirdCoins(r.totalThirdCoins);
    // The balances above are taken for every receive type; types without a case do nothing more.
    switch (static_cast<ReceiveType>(r.receiveType)) {
        case ReceiveType::SCRATCHCARD: {
            SetScratchCounts(r.scratchesSurplusArray);
            SetScratchTimes(r.scratchesDownTimeArray);
            const int group = r.scratchGroupId;
            // The next card is asked for in the callback, after the prize icon has landed, and the
            // counts and timers are already up to date by then.
            checkBonusReceive(r.bonusType, [this, group] { SendNextScratchMsg(group); });
            break;
        }
        case ReceiveType::ONLINE_REWARD:
            receiveOnlineUpdate.BroadCastEvent();
            break;
        case ReceiveType::OFFLINE_REWARD:
            checkBonusReceive(r.bonusType, nullptr);
            // Each value is stored before its event, since the events carry no argument and a
            // receiver has to read the value back.
            offlineDuringTime = r.offlineDurationTime;
            offlineDuringTimeUpdate.BroadCastEvent();
            offlineSurplusTime = r.surplusOfflineUseTime;
            surplusOfflineUseTimeUpdate.BroadCastEvent();
            break;
        default:
            break;
    }
}

// Shows the prize and then continues with `next`: at once for 0 (no prize), after the icon has
// landed for 1 (cash) and 3 (partner coin). For another kind, such as 2, `next` is not called and
// the chain ends. The balance itself was stored by ReceiveHandle.
void RedEnvelopeManager::checkBonusReceive(int bonusType, std::function<void()> next) {
    switch (bonusType) {
        case 0:
            // The offline reward passes no next step.
            if (next)
                next();
            break;
        case 1:
            Fly(FlyTarget::MoneyPane, "Sprite/MoveMoney", -1, [next] {
                moneyUpdate.BroadCastEvent();
                if (next)
                    next();
            });
            break;
        case 3:
            Fly(FlyTarget::ThirdCoinPane, "Sprite/MoveThird", -1, [next] {
                thirdCoinUpdate.BroadCastEvent();
                if (next)
                    next();
            });
            break;
        default:
            break;
    }
}

// --- videos, wake-up, interstitial pacing --------------------------------------------------

void RedEnvelopeManager::SendWatchAd(int type, int id, std::function<void()> errorAction) {
    if (!IsRedEnvelopeOpen() || !listener)
        return;
    // One text serves as the ad position and as the tracked event. Type 1 gives
    // "watch_ad_OFFLINE_ADDTIME"; any other type gives the scratch-card text.
    const std::string position =
        std::string("watch_ad_") + (type == static_cast<int>(ADTYPE::OFFLINE_ADDTIME)
                                        ? "OFFLINE_ADDTIME"
                                        : "SCRATCHCARD_ADDTIMES");
    listener->ShowRewardAd(
        position,
        [this, type, id, position, errorAction = std::move(errorAction)] {
            // Tracking and request sit in the callback, so neither happens unless the listener
            // runs it.
            KozuGames::tracking::DataTrackingManager::Instance()->trackEvent(position);
            auto request = std::make_shared<CGWatchAd>(type, id);
            request->SendMessage(kRequestTimeoutMs)
                .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::WatchAdHandle));
            if (errorAction)
                request->AddErrorAction(errorAction);
        },
        true);
}

void RedEnvelopeManager::WatchAdHandle(GCWatchAd& r) {
    // An absent list parses as an empty one, so without the HasField test a reply about offline
    // time would wipe the scratch lists.
    if (r.HasField("scratchesSurplusArray"))
        SetScratchCounts(r.scratchesSurplusArray);
    if (r.HasField("scratchesDownTimeArray"))
        SetScratchTimes(r.scratchesDownTimeArray);
    if (r.HasField("scratchesRestoreAdSurplusArray"))
        SetScratchAdCounts(r.scratchesRestoreAdSurplusArray);
    if (r.adType == static_cast<int>(ADTYPE::OFFLINE_ADDTIME)) {
        offlineSurplusTime = r.surplusOfflineUseTime;
        addOfflineTimeAdSurplusNum = r.addOfflineTimeAdSurplusNum;
        surplusOfflineUseTimeUpdate.BroadCastEvent();
    } else if (r.adType == static_cast<int>(ADTYPE::SCRATCHCARD_ADDTIMES)) {
        // Spends one of the restored cards straight away. The lists above are stored first, so the
        // display shows the restored count before the new card arrives.
        SendScratchCard(r.scratchGroupId);
    }
    CloseWindow("WatchAdWindow");
}

void RedEnvelopeManager::SendWakeUp() {
    if (!IsRedEnvelopeOpen())
        return;
    std::make_shared<CGWakeUp>()
        ->SendMessage(kRequestTimeoutMs)
        .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::WakeUpHandle));
}

bool RedEnvelopeManager::canSendWakeUpMsg(int64_t now) {
    // Times are in seconds. After a call at 1000, one at 1030 is refused and one at 1031 passes. A
    // refused call does not move the mark, so frequent switching cannot put off the next request.
    if (now - lastWakeTime <= 30)
        return false;
    lastWakeTime = now;
    return true;
}

void RedEnvelopeManager::WakeUpHandle(GCWakeUp& r) {
    // Wake-up replies bring timers only; the card counts stay as they are.
    SetScratchTimes(r.scratchesDownTimeArray);
    offlineDuringTime = r.offlineDurationTime;
    offlineDuringTimeUpdate.BroadCastEvent();
    offlineSurplusTime = r.surplusOfflineUseTime;
    surplusOfflineUseTimeUpdate.BroadCastEvent();
}

void RedEnvelopeManager::OpenRedPacket() {
    // Counts openings of this run even while no ad is due.
    ++redOpenCount;
    const int every = config ? config->redPacketOpenEventNum : 0;
    // 0 switches the ads off, -1 shows one at each opening, and 3 shows one at openings 3, 6 and
    // 9. The test for 0 must stay before the remainder, which would divide by zero.
    if (listener && every != 0 && (every == -1 || redOpenCount % every == 0))
        listener->ShowInterstitialAd("RedPacketOpenEvent", [] {});
}

void RedEnvelopeManager::CloseRed() {
    // Closings have their own counter and interval, so the two ad rhythms do not influence each
    // other.
    ++redCloseCount;
    const int every = config ? config->redPacketCloseEventNum : 0;
    if (listener && every != 0 && (every == -1 || redCloseCount % every == 0))
        listener->ShowInterstitialAd("RedPacketCloseEvent", [] {});
}

// --- screen pieces -------------------------------------------------------------------------

void RedEnvelopeManager::Fly(FlyTarget target, const std::string& sprite, int count,
                             std::function<void()> onLanded) {
    // A screen that supplies `fly` has to run the callback itself when the icon lands, because
    // display events and follow-up requests hang on it. Without one it runs at once, so the flow
    // goes on.
    if (screen.fly) {
        screen.fly(target, sprite, count, std::move(onLanded));
        return;
    }
    if (onLanded)
        onLanded();
}

void RedEnvelopeManager::SetScratchCounts(const std::vector<int>& counts) {
    // Kept here even when a screen takes the list, so FreeCardCount has an answer if no screen
    // supplies one.
    scratchFreeCounts = counts;
    if (screen.refreshScCount)
        screen.refreshScCount(counts);
    else
        refreshScratchWindow.BroadCastEvent();
}

void RedEnvelopeManager::SetScratchTimes(const std::vector<int>& times) {
    scratchRestoreTimes = times;
    if (screen.refreshScTime)
        screen.refreshScTime(times);
    else
        refreshScratchWindow.BroadCastEvent();
}

void RedEnvelopeManager::SetScratchAdCounts(const std::vector<int>& counts) {
    scratchAdRestores = counts;
    // Unlike the counts and timers, this list has no fallback event when the hook is unset.
    if (screen.refreshScAdCount)
        screen.refreshScAdCount(counts);
}

int RedEnvelopeManager::FreeCardCount(int groupId) const {
    // The screen's own answer comes before the stored list. Groups are numbered from 1: with three
    // counts, group 1 reads entry 0, while groups 0 and 4 give 0 and so lead to the video offer.
    if (screen.freeCardCount)
        return screen.freeCardCount(groupId);
    if (groupId < 1 || static_cast<size_t>(groupId) > scratchFreeCounts.size())
        return 0;
    return scratchFreeCounts[static_cast<size_t>(groupId - 1)];
}

void RedEnvelopeManager::OpenWindow(const std::string& className) {
    // A missing class is logged and skipped, so a handler that opens a window still finishes its
    // remaining steps.
    if (!kozu::uiframework::GameUIManager::HasWindowClass(className)) {
        engine::Debug::LogWarning("window class missing: " + className);
        return;
    }
    kozu::uiframework::GameUIManager::GetInstance()->Open(className);
}

void RedEnvelopeManager::CloseWindow(const std::string& className) {
    // Windows open by name only once their class is registered; none is registered by the
    // ledger's own code, so there is nothing of the ledger's to close until then.
    if (!kozu::uiframework::GameUIManager::HasWindowClass(className))
        return;
    engine::Debug::LogWarning("closing a window by class name is not supported: " + className);
}

bool RedEnvelopeManager::IsWindowOpen(const std::string& className) {
    // The framework's panels are named after their window classes.
    const std::vector<std::string> open = kozu::uiframework::GameUIManager::OpenWindowNames();
    return std::find(open.begin(), open.end(), className) != open.end();
}

// Returns the object to its state before LoadConfig. Values in PlayerPrefs, the registered
// handlers and the screen hooks are not touched.
void RedEnvelopeManager::ResetRun() {
    listener.reset();
    config.reset();
    gcLogin = GCLogin();
    fakerPackName.clear();
    url.clear();
    redOpenCount = redCloseCount = 0;
    MoneyString.clear();
    thirdCurString.clear();
    cashPage.clear();
    slotPage.clear();
    countryPage.clear();
    onlineSpeedPage.clear();
    offlineSpeedPage.clear();
    constantPage = ConstantTemplate();
    scratchInfoPage.clear();
    country = 0;
    scratchParams = ScratchParams();
    offlineDuringTime = 0;
    offlineSurplusTime = 0;
    addOfflineTimeAdSurplusNum = 0;
    slotCount = 0;
    errorCount = 0;
    // With this time and the flag below cleared, the next start can send both table requests
    // again.
    lastSendInitModelTime.reset();
    isSendingCountryModelMsg = false;
    lastWakeTime = 0;
    scratchFreeCounts.clear();
    scratchRestoreTimes.clear();
    scratchAdRestores.clear();
    // Stops Update from taking replies and lets the next LoadConfig start the transport again.
    initialized_ = false;
    isLoginSuccess_ = false;
    playerId_ = 0;
}

// --- dispatch table and pump ---------------------------------------------------------------

void RedEnvelopeManager::AddMessageEvent(const std::string& receiveType, MessageHandler handler) {
    // One handler per reply type: a new registration replaces the old one. The key must equal the
    // type name the message carries, since HandleMessage looks it up unchanged.
    messagesEventDic[receiveType] = std::move(handler);
}

void RedEnvelopeManager::RemoveMessageEvent(const std::string& msgType) {
    auto entry = messagesEventDic.find(msgType);
    if (entry == messagesEventDic.end()) {
        engine::Debug::LogError("找不到key");
        return;
    }
    // The entry stays with an empty handler. HandleMessage tests for that, so later replies of
    // this type are still parsed but go nowhere.
    entry->second = MessageHandler();
}

const ReplyClass* RedEnvelopeManager::GetClassByName(std::string_view typeName) {
    return ReplyRegistry::Find(typeName);
}

void RedEnvelopeManager::Update() {
    // Takes at most one reply per call, so a queue of three needs three calls. Handlers run inside
    // this call and may touch game state as its caller may.
    if (!initialized_ || !NetworkManager::HasBufferedMessage())
        return;
    HandleMessage(NetworkManager::GetBufferedMessage());
}

void RedEnvelopeManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        engine::Debug::Log("后台触发***************");
        return;
    }
    engine::Debug::Log("前台触发***************");
    // The clock gives milliseconds and the check wants seconds. A passed check also records the
    // time, so it must be made once, right before sending.
    if (canSendWakeUpMsg(KozuGames::Utils::GameUtils::CurrentTimeMillis() / 1000)) {
        engine::Debug::Log("已发送***************");
        SendWakeUp();
    }
}

void RedEnvelopeManager::HandleMessage(const Message& message) {
    const std::string text = message.PayloadText();
    DebugLog("收到服务器消息" + message.Type);
    DebugLog("收到服务器消息" + text);
    // A text with this mark is shown to the player and reaches neither parser nor handler. The
    // first five characters are cut: "TIPS:Hello" shows "Hello".
    if (text.find("TIPS") != std::string::npos) {
        ShowTips(std::string(DropLeadingCharacters(text, 5)));
        return;
    }
    // An unknown type, bad JSON and an exception from a handler all end in the same catch, so one
    // bad reply does not stop the pump. What a handler stored before it threw stays stored.
    try {
        engine::Debug::Log(text);
        const ReplyClass* replyClass = GetClassByName(message.Type);
        if (!replyClass)
            throw std::runtime_error("no reply class named " + message.Type);
        std::unique_ptr<GCBase> reply = replyClass->Parse(text);
        auto entry = messagesEventDic.find(message.Type);
        if (entry != messagesEventDic.end() && entry->second) {
            // A copy: the handler may register a new handler for its own type.
            MessageHandler handler = entry->second;
            handler(*reply);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError("捕获到消息错误,类型为:" + message.Type);
        engine::Debug::LogError(error.what());
    }
}

void RedEnvelopeManager::ShowTips(const std::string& text) {
    // A tip box set by the screen takes the text alone; the log and the toast are used only
    // without one.
    if (screen.showTips) {
        screen.showTips(text);
        return;
    }
    engine::Debug::Log("Tips: " + text);
    // Until the tip box is on the screen the player still sees the tip, as a toast.
    try {
        KozuGames::android::GamePlugin::showToast(text);
    } catch (const std::exception& error) {
        // A failed toast is only logged, so showing a tip does not break the network error handler
        // or the pump that asked for it.
        engine::Debug::LogError(std::string("showToast: ") + error.what());
    }
}

}  // namespace RedPacketCumulative
