/*
 * Queues analytics events in memory and in a scrambled file and posts them in batches once a login
 * has succeeded. Until Update finds a remote configuration and draws the sampling decision, Hold
 * keeps events back; ReleaseHeld then passes them to Track. Track adds each record to the file and
 * to queue_, FixedUpdate calls BatchTrack when the interval has passed or the pool is full, and
 * Post carries logins and batches alike. inFlight_ counts the records at the front of queue_ that
 * are on their way, so new ones must go to the back.
 */
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Json/Json.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/HttpWait.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Config/IGameConfig.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"

namespace KozuGames::tracking {

namespace {

using engine::Debug;
using Utils::GameUtils;

// One query for the whole process; until it is set, AdShowing answers false.
std::function<bool()>& AdShowingQuery() {
    static std::function<bool()> query;
    return query;
}

bool AdShowing() {
    const std::function<bool()>& query = AdShowingQuery();
    return query && query();
}

// The remote configuration, or null while none is loaded.
std::shared_ptr<Config::IGameConfig> RemoteConfig() {
    return Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>();
}

// A JSON value as the text a parameter holds: strings as they are, anything else as JSON.
std::string AsText(const engine::Json::Value& value) {
    return value.is_string() ? value.get<std::string>() : engine::Json::Dump(value);
}

// Throws on a bad text instead of returning something empty. Both callers parse before they touch
// the parameters, so their catch blocks can log the error and leave the record as it was.
engine::Json::Value ParseObject(const std::string& text) {
    std::string error;
    std::optional<engine::Json::Value> json = engine::Json::Parse(text, &error);
    if (!json)
        throw std::runtime_error(error);
    if (!json->is_object())
        throw std::runtime_error("not a JSON object: " + Debug::Preview(text));
    return std::move(*json);
}

// Throws when the text does not fit T; for a batch answer the catch in Post logs it.
template <class T>
T ParseRecord(const std::string& text) {
    std::string error;
    std::optional<T> record = engine::Json::FromJson<T>(text, &error);
    if (!record)
        throw std::runtime_error(error);
    return std::move(*record);
}

// The engine's reachability names: an interface that is up and not loopback counts as a
// local network (a desktop has no carrier network).
std::string InternetReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return "NotReachable";
    bool reachable = false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry's address may be null, and such an interface is not counted. Only the flags are
        // looked at, so the result does not tell whether the report server answers.
        if (entry->ifa_addr && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK))
            reachable = true;
    }
    ::freeifaddrs(list);
    return reachable ? "ReachableViaLocalAreaNetwork" : "NotReachable";
}

// An absent fact reads as empty, so a request built before FillUserInfo carries empty fields
// instead of failing.
std::string Fact(const std::map<std::string, std::string>& facts, const char* key) {
    auto found = facts.find(key);
    return found == facts.end() ? std::string() : found->second;
}

}  // namespace

const std::vector<std::string>& KozuDataTracker::defaultAtadInfoParameters() {
    static const std::vector<std::string> kKeys = {"adsource_index", "adsource_price",
                                                   "publisher_revenue", "adunit_format", "channel"};
    return kKeys;
}

std::string KozuDataTracker::EventBatchPath() {
    return engine::Application::persistentDataPath() + "/" + kEventBatchFile;
}

std::string KozuDataTracker::EventBatchConfigPath() {
    return engine::Application::persistentDataPath() + "/" + kEventBatchConfigFile;
}

void KozuDataTracker::SetAdShowingQuery(std::function<bool()> query) {
    AdShowingQuery() = std::move(query);
}

// The address and the device facts are in place before the hub can pass events on. The closing
// BatchTrack(false) starts no login, and while none has succeeded it just sets the time of the
// next send.
KozuDataTracker* KozuDataTracker::StartUp() {
    KozuDataTracker* tracker = Instance();
    if (!tracker)
        return nullptr;
    if (const BuildTools::AppConfig* config = BuildTools::AppConfig::Instance())
        tracker->severUrl = Config::ConfigPlaceholders::Apply(config->reportServerUrl);
    tracker->FillUserInfo();
    if (DataTrackingManager* hub = DataTrackingManager::Instance())
        hub->RegisterTracker(*tracker);
    tracker->BatchTrack(false);
    return tracker;
}

// Records left in the file by an earlier run enter the queue here, ahead of new ones. queueFile_
// has to be set by now, since LoadQueue and Track use it unchecked.
void KozuDataTracker::AwakeValidly() {
    queueFile_.emplace(EventBatchPath());
    LoadQueue();
}

// Deadlines for batches and logins use the time since start-up, so a change of the device's clock
// does not move them. Records are stamped with CurrentTimeMillis instead.
double KozuDataTracker::Now() const {
    return engine::Time::realtimeSinceStartupAsDouble();
}

void KozuDataTracker::FillUserInfo() {
    using android::GamePlugin;
    using android::SystemInfo;
    allUserInfo_["device"] = "android";
    allUserInfo_["deviceModel"] = SystemInfo::deviceModel();
    allUserInfo_["operatingSystem"] = SystemInfo::operatingSystem();
    allUserInfo_["version"] = SystemInfo::applicationVersion();
    try {
        // An exception is caught right here so that the facts after this one are still filled in.
        allUserInfo_["deviceIdfa"] = Utils::DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("KozuDataTracker Error:") + e.what());
        allUserInfo_["deviceIdfa"] = "";
    }
    allUserInfo_["internet"] = InternetReachability();
    allUserInfo_["currentTimeMillis"] = std::to_string(GameUtils::CurrentTimeMillis());
    allUserInfo_["gamePackage"] = SystemInfo::applicationIdentifier();
    allUserInfo_["deviceUDID"] = Utils::DeviceUtils::getDeviceUDID();
    BuildTools::AppConfig* config = BuildTools::AppConfig::Instance();
    allUserInfo_["channel"] = config ? config->GetChannelID() : std::string();
    allUserInfo_["AndroidID"] = GamePlugin::GetAndroidID();
    allUserInfo_["IMEI"] = GamePlugin::GetIMEI();
    allUserInfo_["OAID"] = GamePlugin::GetOAID();
}

// Parse serves only as a check: the original text is kept, goes out in a batch later and is what
// gets written back to the file. An absent file gives an empty queue.
std::vector<std::string> KozuDataTracker::ReadQueueFile(const std::string& path) {
    std::vector<std::string> queue;
    std::optional<std::vector<std::string>> records = JsonTextUtil::ReadTextDataArray(path);
    if (!records)
        return queue;
    for (std::string& text : *records) {
        std::string error;
        if (BatchTrackData::Parse(text, &error))
            queue.push_back(std::move(text));
        else
            JsonTextUtil::LogDamaged(path, error);
    }
    return queue;
}

std::optional<ConfigAuthData> KozuDataTracker::ParseLoginAnswer(std::string_view text,
                                                                std::string* error) {
    return engine::Json::FromJson<ConfigAuthData>(text, error);
}

void KozuDataTracker::LoadQueue() {
    queue_ = ReadQueueFile(queueFile_->path());
}

// ---- Events ---------------------------------------------------------------------------

void KozuDataTracker::trackEvent(const std::string& eventName, const std::optional<std::string>&,
                                 const TrackParameters* parameters,
                                 const TrackParameters* atadInfoParameters) {
    // Hold takes the event only while sampling is undecided. After that the remote switch is asked
    // at each event, so turning it off later also stops new records coming in this way.
    if (Hold(eventName, parameters, atadInfoParameters, false))
        return;
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (remote && remote->shouldOpenDataTracker())
        Track(eventName, parameters, atadInfoParameters);
}

// The flag true marks a held event as a base one, so that ReleaseHeld later asks the base switch
// and not the general one.
void KozuDataTracker::trackBase(const std::string& eventName, const TrackParameters* parameters) {
    if (IsInstantiated() && Instance()->Hold(eventName, parameters, nullptr, true))
        return;
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (remote && remote->shouldOpenDataTrackerBase())
        track(eventName, parameters);
}

void KozuDataTracker::track(const std::string& eventName, const TrackParameters* parameters,
                            const TrackParameters*, const TrackParameters* atadInfoParameters) {
    if (IsInstantiated())
        Instance()->Track(eventName, parameters, atadInfoParameters);
}

// True means the event is dealt with, either kept or dropped for want of room, and the caller must
// stop. False lets the caller go on and ask its own switch.
bool KozuDataTracker::Hold(const std::string& eventName, const TrackParameters* parameters,
                           const TrackParameters* atadInfoParameters, bool base) {
    if (IsTrackInit_)
        return false;
    // A configuration that switches the tracker off decides at once: nothing to wait for.
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (remote && !remote->shouldOpenDataTracker())
        return false;
    if (held_.size() >= kMaxHeldEvents) {
        if (!heldOverflowLogged_)
            Debug::LogWarning(
                "KozuDataTracker: no sampling decision yet; later events are dropped");
        heldOverflowLogged_ = true;
        return true;
    }
    // The time is taken now and travels with the event, so one released a minute later still
    // reports when it happened. The parameters are copied because the caller's pointers may not
    // outlive the call.
    HeldEvent event{eventName, std::nullopt, std::nullopt, base, GameUtils::CurrentTimeMillis()};
    if (parameters)
        event.parameters = *parameters;
    if (atadInfoParameters)
        event.atadInfoParameters = *atadInfoParameters;
    held_.push_back(std::move(event));
    return true;
}

void KozuDataTracker::ReleaseHeld(const Config::IGameConfig& remote) {
    // The list is emptied before anything is passed on, so an event is released at most once. An
    // event whose switch turns out to be closed is dropped in the loop.
    std::vector<HeldEvent> held = std::move(held_);
    held_.clear();
    for (const HeldEvent& event : held) {
        const bool open =
            event.base ? remote.shouldOpenDataTrackerBase() : remote.shouldOpenDataTracker();
        if (open) {
            Track(event.eventName, event.parameters ? &*event.parameters : nullptr,
                  event.atadInfoParameters ? &*event.atadInfoParameters : nullptr,
                  event.clientTime);
        }
    }
}

void KozuDataTracker::Track(const std::string& eventName, const TrackParameters* parameters,
                            const TrackParameters* atadInfoParameters,
                            std::optional<int64_t> clientTime) {
    // Holds the sampling result, so a run that was not drawn records nothing, whichever method
    // leads here.
    if (!shouldTrack_)
        return;
    std::string sentName = eventName;
    // The server can mute or rename an event. An entry with off other than 0 drops it; otherwise
    // the id is sent in place of the name, so an event listed with id 42 goes out as "42". A name
    // the table does not know is sent unchanged.
    if (dynamicEventKeys_) {
        auto found = dynamicEventKeys_->find(eventName);
        if (found != dynamicEventKeys_->end()) {
            if (found->second.off != 0)
                return;
            sentName = std::to_string(found->second.id);
        }
    }
    BatchTrackData record;
    record.eventName = std::move(sentName);
    // The caller's parameters go in first. The two steps below add only keys that are still
    // absent, so on a clash the caller's value wins over both.
    if (parameters)
        record.extendParams = *parameters;
    if (atadInfoParameters)
        AddAtadInfo(*atadInfoParameters, record.extendParams);
    // Needs the original name and not the id that may now be in the record, because it compares
    // with fixed event names.
    ahExpand(eventName, record.extendParams);
    record.clientTime = clientTime ? *clientTime : GameUtils::CurrentTimeMillis();
    std::string text = record.ToJson();
    // Counts the records added since the last batch was started, for FixedUpdate to compare with
    // poolSize_. Those loaded from the file are not counted.
    curSize_ += 1;
    // Kept for this run's batches even when the file cannot take it.
    queueFile_->Add(text);
    Debug::Log("KozuDataTracker: eventId:" + eventName + ", params:" + text);
    queue_.push_back(std::move(text));
}

void KozuDataTracker::AddAtadInfo(const TrackParameters& atadInfoParameters,
                                  TrackParameters& parameters) {
    const TrackParameters::Value* info = atadInfoParameters.Find(AtadInfoKey);
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (!info || !remote || !remote->getShowAtadInfoParameters())
        return;
    try {
        // A key present without a value gives an empty text, which is no JSON object; the catch
        // logs that and the event goes out without these details.
        const engine::Json::Value impression = ParseObject(info->value_or(""));
        // Copies a key only if the impression has it and the record does not. A key that stands in
        // both lists below is therefore taken once.
        auto take = [&](const std::string& key) {
            auto found = impression.find(key);
            if (found != impression.end() && !parameters.Has(key))
                parameters.Set(key, AsText(*found));
        };
        for (const std::string& key : defaultAtadInfoParameters())
            take(key);
        for (const std::string& key : remote->getAtadInfoParameters())
            take(key);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("KozuDataTracker Error:") + e.what());
    }
}

void KozuDataTracker::ahExpand(const std::string& eventName, TrackParameters& parameters) {
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (!remote || !remote->shouldOpenAH())
        return;
    // For other events the host is not asked at all.
    if (eventName != "Uparpu_RewardedVideo_Show" && eventName != "Uparpu_Interstitial_Show")
        return;
    try {
        // Uses the object that Update fetched. An exception from this call is only logged, so the
        // event itself is still recorded.
        const std::string text = AHPlugin_.Call<std::string>("getAHParams");
        if (text.empty())
            return;
        Debug::Log("KozuDataTracker: ahParameters:" + text);
        const engine::Json::Value params = ParseObject(text);
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (!parameters.Has(it.key()))
                parameters.Set(it.key(), AsText(*it));
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("KozuDataTracker:AHPlugin Error") + e.what());
    }
}

// ---- Sampling, timer, focus -----------------------------------------------------------

void KozuDataTracker::Update() {
    // The decision falls once per run. While no configuration is loaded, each Update simply tries
    // again.
    if (IsTrackInit_)
        return;
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (!remote)
        return;
    if (!remote->shouldOpenDataTracker()) {
        // IsTrackInit_ stays false here, so a configuration that opens the tracker later still
        // leads to a draw; the events held until now are given up.
        held_.clear();
        return;
    }
    IsTrackInit_ = true;
    // With a probability of 0.25, a draw of 0.1 switches tracking on and a draw of 0.6 leaves it
    // off.
    const float draw = engine::Random::value();
    shouldTrack_ = remote->shouldOpenDataTrackerProbability() >= draw;
    Debug::Log(std::string("KozuDataTracker: Init==") + (shouldTrack_ ? "True" : "False"));
    if (!shouldTrack_) {
        held_.clear();
        return;
    }
    // A plugin that fails to start is logged, and tracking goes on without it.
    try {
        AHPlugin_ = android::AndroidJavaClass(android::DesktopHost::kAHPlugin)
                        .CallStatic<android::AndroidJavaObject>("getInstance");
        AHPlugin_.Call("init");
        Debug::Log("KozuDataTracker: AHPlugin init");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("KozuDataTracker:AHPlugin Error") + e.what());
    }
    // Enters the queue ahead of the held events although those happened earlier, so the order of
    // the queue is not the order of clientTime.
    Track("KozuDataTracker:Init", nullptr, nullptr);
    ReleaseHeld(*remote);
}

void KozuDataTracker::FixedUpdate() {
    // The interval trigger is spent by the call itself, as BatchTrack sets a new time. The pool
    // trigger stays on until a batch is started and curSize_ goes back to 0.
    if (shouldTrack_ && (timeNextSendSync_ < Now() || curSize_ >= poolSize_))
        BatchTrack(true);
}

void KozuDataTracker::OnApplicationFocus(bool hasFocus) {
    // Focus changes while an ad is showing are ignored in both directions, so an ad does not set
    // off a batch.
    if (AdShowing())
        return;
    if (hasFocus) {
        Debug::Log("=======前台=======");
        return;
    }
    Debug::Log("=======后台=======");
    // The system may end a process in the background, so what is queued is sent now. No login is
    // started for it; without an earlier one the records wait.
    BatchTrack(false);
}

// ---- Login and batches ----------------------------------------------------------------

void KozuDataTracker::trackBatchTrack(bool isReLogin) {
    if (IsInstantiated())
        Instance()->BatchTrack(isReLogin);
}

void KozuDataTracker::BatchTrack(bool isReLogin) {
    // Set ahead of the returns below, so a call that sends nothing also waits a full interval.
    timeNextSendSync_ = Now() + intervalTime_;
    // Until a login succeeds, also when a cached table is known: that table alone sends
    // nothing.
    if (!loginSuccess_ && isReLogin)
        login();
    // login does not wait for its answer, so the records usually go out at a later call. One batch
    // at a time is a rule here: AcknowledgeBatch removes records from the front by count, which
    // two open batches would upset.
    if (!loginSuccess_ || queue_.empty() || inFlight_ > 0)
        return;
    TrackData data;
    data.version = Fact(allUserInfo_, "version");
    data.gamePackage = Fact(allUserInfo_, "gamePackage");
    data.deviceUDID = Fact(allUserInfo_, "deviceUDID");
    data.userType = engine::PlayerPrefs::GetString(GameUtils::CommonUtils_UserType, "");
    data.playerId = engine::PlayerPrefs::GetString(GameUtils::CommonUtils_PlayerID, "");
    // Bounds the size of one request. Were the limit 100, a queue of 250 would leave in three
    // batches, one after another.
    inFlight_ = std::min(queue_.size(), kMaxBatchRecords);
    data.batchTrackData.assign(queue_.begin(), queue_.begin() + static_cast<long>(inFlight_));
    std::string body = data.ToJson();
    Debug::Log("KozuDataTracker: eventId:batchTrackData, params:" + body);
    StartCoroutine(Post(severUrl + kBatchPath, std::move(body), RequestKind::Batch));
    // Reset when the batch starts, not when it succeeds. After a failure the records therefore
    // wait for the interval or for a newly filled pool.
    curSize_ = 0;
}

LoginData KozuDataTracker::BuildLoginData() const {
    LoginData data;
    data.device = Fact(allUserInfo_, "device");
    data.deviceModel = Fact(allUserInfo_, "deviceModel");
    data.operatingSystem = Fact(allUserInfo_, "operatingSystem");
    data.version = Fact(allUserInfo_, "version");
    data.deviceIdfa = Fact(allUserInfo_, "deviceIdfa");
    data.internet = Fact(allUserInfo_, "internet");
    data.gamePackage = Fact(allUserInfo_, "gamePackage");
    data.deviceUDID = Fact(allUserInfo_, "deviceUDID");
    data.channel = Fact(allUserInfo_, "channel");
    data.AndroidID = Fact(allUserInfo_, "AndroidID");
    data.IMEI = Fact(allUserInfo_, "IMEI");
    data.OAID = Fact(allUserInfo_, "OAID");
    // Read from PlayerPrefs at each login, so a changed player is picked up, while the facts above
    // stay as FillUserInfo left them.
    data.playerId = engine::PlayerPrefs::GetString(GameUtils::CommonUtils_PlayerID, "");
    data.userType = engine::PlayerPrefs::GetString(GameUtils::CommonUtils_UserType, "");
    return data;
}

void KozuDataTracker::login() {
    // One login at a time, and a failed one waits before the next: the batch check asks for
    // a login at every fixed step while the pool is full.
    if (loginInFlight_ || Now() < nextLoginSeconds_)
        return;
    const LoginData data = BuildLoginData();
    Debug::Log("PlayerId=====" + data.playerId);
    std::shared_ptr<Config::IGameConfig> remote = RemoteConfig();
    if (!remote || !remote->shouldOpenDataTracker())
        return;
    Debug::Log("KozuDataTracker: login" + data.playerId);
    // Raised before the coroutine starts, so that further calls return at the top. Post lowers it
    // again on success and, through OnLoginFailed, on failure.
    loginInFlight_ = true;
    curLoginRetryCount_ += 1;
    StartCoroutine(Post(severUrl + kLoginPath, engine::Json::ToJson(data), RequestKind::Login));
}

// url and body are taken by value because the coroutine lives on after the call that started it;
// references to the caller's temporaries would dangle after the wait.
engine::Routine KozuDataTracker::Post(std::string url, std::string body, RequestKind kind) {
    engine::HttpRequest request =
        engine::HttpRequest::Post(std::move(url), body, "application/json");
    request.timeoutSeconds = timeOut;
    request.connectTimeoutSeconds = timeOut;
    std::shared_ptr<engine::HttpOperation> operation =
        engine::HttpClient::Main().Send(std::move(request));
    co_await engine::WaitForRequest(operation);
    if (operation->result() != engine::HttpResult::Success) {
        Debug::LogError(operation->error());
        if (kind == RequestKind::Login)
            OnLoginFailed();
        else
            inFlight_ = 0;  // the records stay queued for the next batch
        // Runs after a failed batch as well as after a failed login.
        LoginFailHandler();
        co_return;
    }
    // The successful request alone acknowledges a batch: its records are removed before the body
    // is read, so an empty or unreadable answer does not send them a second time.
    if (kind == RequestKind::Batch)
        AcknowledgeBatch();
    else
        loginInFlight_ = false;
    const std::string text = operation->text();
    if (text.empty())
        co_return;
    try {
        if (kind == RequestKind::Login)
            LoginHandler(text);
        else
            BatchEventHandler(text);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("KozuDataTracker Net Error") + e.what());
        // An answer that arrived but could not be read counts as a failed attempt. If LoginHandler
        // had already accepted it before the exception came, the login stands.
        if (kind == RequestKind::Login && !loginSuccess_)
            OnLoginFailed();
    }
    Debug::Log("KozuDataTracker Receive====" + text);
}

void KozuDataTracker::OnLoginFailed() {
    loginInFlight_ = false;
    // With a loginRetryCount_ of 3, failures of attempts 1 to 3 wait kLoginRetrySeconds and that
    // of attempt 4 waits kLoginBackoffSeconds. login returns at once until that time is reached.
    nextLoginSeconds_ = Now() + (curLoginRetryCount_ <= loginRetryCount_ ? kLoginRetrySeconds
                                                                         : kLoginBackoffSeconds);
}

void KozuDataTracker::AcknowledgeBatch() {
    // Records that Track added during the request lie behind the first inFlight_ ones and stay.
    // With 5 queued, 3 of them in flight and 2 added meanwhile, 4 remain.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(inFlight_));
    inFlight_ = 0;
    // The file is rewritten from memory, so a record it could not take earlier gets another
    // chance.
    JsonTextUtil::ReplaceRecords(queueFile_->path(), queue_);
    // The open descriptor still belongs to the file just replaced or removed; without this, later
    // records would be appended there and never be read.
    queueFile_->Reopen();
}

void KozuDataTracker::LoginHandler(const std::string& text) {
    std::string error;
    std::optional<ConfigAuthData> data = ParseLoginAnswer(text, &error);
    if (!data)
        throw std::runtime_error(error);
    // Set only after the answer was parsed, since this is what lets BatchTrack send.
    loginSuccess_ = true;
    ApplyAuth(*data);
    // Stored as the single record of its file, because LoginFailHandler reads it back as one text.
    JsonTextUtil::ReplaceRecords(EventBatchConfigPath(), {text});
    Debug::Log("KozuDataTracker: loginHandler === " + text);
}

// The answer to a batch can bring further event keys, which join the table that the login filled.
void KozuDataTracker::BatchEventHandler(const std::string& text) {
    MergeEventKeys(ParseRecord<EventHandlerData>(text).data);
}

// Falls back on the last stored login answer for the interval, the pool size, the retry count and
// the event keys. With none stored, the values in force stay as they are.
void KozuDataTracker::LoginFailHandler() {
    const std::string path = EventBatchConfigPath();
    if (!JsonTextUtil::IsHas(path))
        return;
    std::optional<std::string> text = JsonTextUtil::ReadTextData(path);
    if (!text)
        return;
    std::string error;
    if (std::optional<ConfigAuthData> cached = ParseLoginAnswer(*text, &error))
        ApplyAuth(*cached);
    else
        JsonTextUtil::LogDamaged(path, error);
}

void KozuDataTracker::ApplyAuth(const ConfigAuthData& data) {
    // A batch every fixed step, or a pool that never fills, would be a server's typo.
    intervalTime_ = std::clamp(data.intervalTime, 1, 86400);
    poolSize_ = std::clamp(data.poolSize, 1, 100000);
    // A negative count becomes 0, and with 0 even the first failed login takes the longer wait.
    loginRetryCount_ = std::max(data.loginRetryCount, 0);
    MergeEventKeys(data.data);
}

// Entries are added or replaced by name, not removed: an event missing from a later answer keeps
// its earlier id and off value. If one list names an event twice, the later entry wins.
void KozuDataTracker::MergeEventKeys(const std::vector<EventKey>& keys) {
    if (!dynamicEventKeys_)
        dynamicEventKeys_.emplace();
    for (const EventKey& key : keys)
        (*dynamicEventKeys_)[key.name] = key;
}

}  // namespace KozuGames::tracking
