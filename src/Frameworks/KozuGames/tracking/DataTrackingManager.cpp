#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

#include <charconv>
#include <exception>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/Common/TypeName.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"
#include "Frameworks/KozuGames/tracking/TalkingDataStandIn.h"

namespace KozuGames::tracking {

namespace {

using engine::Debug;
using engine::PlayerPrefs;
using Utils::DateTime;
using Utils::DateTimeKind;
using Utils::GameUtils;

struct RegisteredTracker {
    std::type_index type;
    std::string fullName;
    DataTracker* tracker;  // null once forgotten during a fan-out
};

// Process-wide rather than a member of the hub, so that a tracker outliving the hub's
// object (or one destroyed while no hub exists) never touches a dead registry.
struct Registry {
    std::vector<RegisteredTracker> entries;
    int fanOutDepth = 0;
    bool hasHoles = false;
};

// Never destroyed: a tracker with static storage may leave it during exit.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// Calls `call` on every tracker in registration order. A tracker destroyed meanwhile is
// skipped (its slot is emptied, and the list compacted once the outermost fan-out ends);
// trackers registered meanwhile are called too.
template <class Call>
void FanOut(Call&& call) {
    Registry& registry = TheRegistry();
    ++registry.fanOutDepth;
    struct Leave {
        Registry& registry;
        ~Leave() {
            if (--registry.fanOutDepth == 0 && registry.hasHoles) {
                std::erase_if(registry.entries,
                              [](const RegisteredTracker& entry) { return !entry.tracker; });
                registry.hasHoles = false;
            }
        }
    } leave{registry};
    for (size_t i = 0; i < registry.entries.size(); ++i) {
        if (DataTracker* tracker = registry.entries[i].tracker)
            call(*tracker, registry.entries[i].fullName);
    }
}

// FanOut with each tracker's failure logged and the next tracker called.
template <class Call>
void FanOutProtected(const char* operation, Call&& call) {
    FanOut([&](DataTracker& tracker, const std::string& name) {
        try {
            call(tracker);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("DataTrackingManager ") + operation + " Error: " + name +
                            ": " + e.what());
        } catch (...) {
            Debug::LogError(std::string("DataTrackingManager ") + operation + " Error: " + name +
                            ": unknown exception");
        }
    });
}

// The values the SDK and the JSON text see: a null value is the empty text.
TalkingDataSdk::Parameters TextValues(const TrackParameters& parameters) {
    TalkingDataSdk::Parameters values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters)
        values.emplace_back(key, value.value_or(std::string()));
    return values;
}

DateTime TodayUtc() {
    DateTime now = DateTime::FromUnixSecondsUtc(GameUtils::CurrentTimeMillis() / 1000);
    return DateTime{now.year, now.month, now.day, 0, 0, 0, 0, DateTimeKind::Utc};
}

int ReadNumber(std::string_view text, size_t at, size_t digits) {
    int value = 0;
    const char* begin = text.data() + at;
    auto [end, error] = std::from_chars(begin, begin + digits, value);
    if (error != std::errc() || end != begin + digits)
        throw std::invalid_argument("not a date: " + std::string(text));
    return value;
}

// "yyyy-MM-dd" with an optional time of day ("yyyy-MM-dd HH:mm:ss"), as stored by
// handleLoginEvent. Throws for anything else.
DateTime ParseStoredDate(std::string_view text) {
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-')
        throw std::invalid_argument("not a date: " + std::string(text));
    DateTime date{
        ReadNumber(text, 0, 4), ReadNumber(text, 5, 2), ReadNumber(text, 8, 2), 0, 0, 0, 0,
        DateTimeKind::Utc};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        throw std::invalid_argument("not a date: " + std::string(text));
    return date;
}

// A member as the tracker sees it: strings as they are, null as a null value, anything
// else as its compact JSON text.
TrackParameters::Value MemberText(const engine::Json::Value& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return std::nullopt;
    return engine::Json::Dump(value);
}

// The largest native event text taken; the host sends a few hundred bytes.
constexpr size_t kMaxNativeEventBytes = 64 * 1024;

struct NativeEvent {
    std::string eventName;
    std::optional<TrackParameters> parameters;
    std::optional<TrackParameters> atadInfoParameters;
};

// Null when the text holds no "eventName"; throws for text that is not a JSON object.
// `only` names the one member copied from each inner object (all when empty).
std::optional<NativeEvent> ParseNativeEvent(const std::string& jsonData, const char* onlyParameter,
                                            const char* onlyAtad) {
    if (jsonData.size() > kMaxNativeEventBytes)
        throw std::length_error("native event too large");
    std::string error;
    std::optional<engine::Json::Value> json = engine::Json::Parse(jsonData, &error);
    if (!json)
        throw std::invalid_argument(error);
    if (!json->is_object())
        throw std::invalid_argument("not a JSON object");
    auto name = json->find("eventName");
    if (name == json->end())
        return std::nullopt;
    if (!name->is_string())
        throw std::invalid_argument("eventName is not a text");
    NativeEvent event;
    event.eventName = name->get<std::string>();
    const auto copy = [&](const char* key, const char* only, std::optional<TrackParameters>& to) {
        auto inner = json->find(key);
        if (inner == json->end() || !inner->is_object())
            return;
        to.emplace();
        for (auto member = inner->begin(); member != inner->end(); ++member) {
            if (!*only || member.key() == only)
                to->Set(member.key(), MemberText(member.value()));
        }
    };
    copy("parameters", onlyParameter, event.parameters);
    copy("atadInfoParameters", onlyAtad, event.atadInfoParameters);
    return event;
}

}  // namespace

DataTrackingManager::DataTrackingManager() = default;
DataTrackingManager::~DataTrackingManager() = default;

void DataTrackingManager::RegisterTracker(DataTracker& tracker) {
    Registry& registry = TheRegistry();
    const std::type_index type(typeid(tracker));
    const std::string fullName = frameworks::DottedNameOf(typeid(tracker));
    for (const RegisteredTracker& entry : registry.entries) {
        if (entry.tracker && entry.type == type) {
            Debug::LogError("Tracker [" + fullName + "] has been registered!");
            return;
        }
    }
    registry.entries.push_back({type, fullName, &tracker});
    Debug::Log("Tracker Register Success Type =" + fullName);
}

std::vector<std::string> DataTrackingManager::RegisteredTrackerNames() {
    std::vector<std::string> names;
    for (const RegisteredTracker& entry : TheRegistry().entries) {
        if (entry.tracker)
            names.push_back(entry.fullName);
    }
    return names;
}

void DataTrackingManager::Forget(const DataTracker& tracker) {
    Registry& registry = TheRegistry();
    for (RegisteredTracker& entry : registry.entries) {
        if (entry.tracker == &tracker)
            entry.tracker = nullptr;
    }
    if (registry.fanOutDepth > 0) {
        registry.hasHoles = true;
        return;
    }
    std::erase_if(registry.entries, [](const RegisteredTracker& entry) { return !entry.tracker; });
}

void DataTrackingManager::trackEvent(const std::string& eventName) {
    trackEvent(eventName, nullptr, nullptr);
}

void DataTrackingManager::trackEvent(const std::string& eventName,
                                     const TrackParameters& parameters) {
    trackEvent(eventName, &parameters, nullptr);
}

void DataTrackingManager::trackEvent(const std::string& eventName,
                                     const TrackParameters* parameters,
                                     const TrackParameters* atadInfoParameters) {
    try {
        TalkingDataSdk::Parameters values;
        std::string jsonText;
        if (parameters) {
            values = TextValues(*parameters);
            jsonText = GameUtils::DictionaryToJson(values);
        }
        Debug::Log("+++++++++++++++++++++trackEvent:" + eventName + ", jsonParams:" + jsonText);
        const std::optional<std::string> label = GameUtils::GetUserLabel().value_or(std::string());
        FanOutProtected("trackEvent", [&](DataTracker& tracker) {
            tracker.trackEvent(eventName, label, parameters, atadInfoParameters);
        });
        if (talkingData_) {
            if (parameters)
                talkingData_->TrackEventWithParameters(eventName, *label, values);
            else
                talkingData_->TrackEvent(eventName);
        }
    } catch (const std::exception& e) {
        Debug::LogError("DataTrackingManager trackEvent Error: " + eventName + ": " + e.what());
    }
}

void DataTrackingManager::userSet(const TrackParameters* parameters) {
    try {
        std::optional<std::string> jsonText;
        if (parameters)
            jsonText = GameUtils::DictionaryToJson(TextValues(*parameters));
        Debug::Log("+++++++++++++++++++++userSet, jsonParams:" + jsonText.value_or(std::string()));
        FanOutProtected("userSet", [&](DataTracker& tracker) { tracker.userSet(jsonText); });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("DataTrackingManager userSet Error: ") + e.what());
    }
}

void DataTrackingManager::login() {
    FanOutProtected("login", [](DataTracker& tracker) { tracker.login(); });
}

void DataTrackingManager::trackLevel(const std::string& type, const std::string& level) {
    FanOutProtected("trackLevel", [&](DataTracker& tracker) { tracker.trackLevel(type, level); });
}

void DataTrackingManager::trackingLogin() {
    FanOut([](DataTracker& tracker, const std::string&) { tracker.login(); });
}

void DataTrackingManager::trackingRegister() {
    FanOut([](DataTracker& tracker, const std::string&) { tracker.Register(); });
}

void DataTrackingManager::trackingIOManualInit() {
    if (!appConfig_ || !appConfig_->trackingIOManualInit)
        return;
    FanOutProtected("doManualInit", [](DataTracker& tracker) { tracker.doManualInit(true); });
}

void DataTrackingManager::NativeTrackEvent(const std::string& jsonData) {
    if (jsonData.empty())
        return;
    try {
        if (std::optional<NativeEvent> event = ParseNativeEvent(jsonData, "", "")) {
            trackEvent(event->eventName, event->parameters ? &*event->parameters : nullptr,
                       event->atadInfoParameters ? &*event->atadInfoParameters : nullptr);
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("JavaTrackEvent Error") + ": " + e.what());
    }
}

void DataTrackingManager::IOSNativeTrackEvent(const std::string& jsonData) {
    if (jsonData.empty())
        return;
    try {
        if (std::optional<NativeEvent> event =
                ParseNativeEvent(jsonData, "position", "callbackInfo")) {
            trackEvent(event->eventName, event->parameters ? &*event->parameters : nullptr,
                       event->atadInfoParameters ? &*event->atadInfoParameters : nullptr);
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("IOSrackEvent Error") + ": " + e.what());
    }
}

void DataTrackingManager::StartUp(const BuildTools::AppConfig* appConfig) {
    DataTrackingManager* hub = Instance();
    if (!hub)
        return;
    std::string key;
    std::string channel;
    if (appConfig) {
        hub->appConfig_ = std::make_unique<BuildTools::AppConfig>(*appConfig);
        if (const BuildTools::LocalizedConfig* localized = appConfig->GetLocalizedConfig())
            key = localized->talkingDataKey;
        channel = hub->appConfig_->GetChannelID();
        if (!hub->talkingData_) {
            hub->talkingData_ = std::make_shared<TalkingDataStandIn>(
                Config::ConfigPlaceholders::Apply(appConfig->talkingDataUrl));
        }
    }
    hub->Init(key, channel);
}

void DataTrackingManager::Init(const std::string& talkingDataKey, const std::string& channelId) {
    if (!talkingDataKey.empty() && talkingData_) {
        talkingData_->SessionStarted(talkingDataKey, channelId);
        talkingData_->SetExceptionReportEnabled(true);
    }
    KozuDataTracker::trackBase("Base_StartGame");
    Subscribe();
}

void DataTrackingManager::SetTalkingData(std::shared_ptr<TalkingDataSdk> sdk) {
    talkingData_ = std::move(sdk);
}

void DataTrackingManager::Subscribe() {
    Unsubscribe();  // Init twice follows each event once
    KozuBroadcastEvent::KZLoginEvent.AddEventHandler(
        {this, &DataTrackingManager::handleLoginEvent});
    KozuBroadcastEvent::KZShowRewardEvent.AddEventHandler(
        {this, &DataTrackingManager::handleShowAdEvent});
    KozuBroadcastEvent::KZClickRewardEvent.AddEventHandler(
        {this, &DataTrackingManager::handleClickAdEvent});
    KozuBroadcastEvent::KZPurchaseEvent.AddEventHandler(
        {this, &DataTrackingManager::handlePurchaseEvent});
    eval::EvalUtils::SetErrorTracker(
        [](const std::string& eventName, const std::map<std::string, std::string>& parameters) {
            if (!IsInstantiated())
                return;
            TrackParameters values;
            for (const auto& [key, value] : parameters)
                values.Set(key, value);
            Instance()->trackEvent(eventName, values);
        });
}

void DataTrackingManager::Unsubscribe() {
    KozuBroadcastEvent::KZLoginEvent.RemoveEventHandler(
        {this, &DataTrackingManager::handleLoginEvent});
    KozuBroadcastEvent::KZShowRewardEvent.RemoveEventHandler(
        {this, &DataTrackingManager::handleShowAdEvent});
    KozuBroadcastEvent::KZClickRewardEvent.RemoveEventHandler(
        {this, &DataTrackingManager::handleClickAdEvent});
    KozuBroadcastEvent::KZPurchaseEvent.RemoveEventHandler(
        {this, &DataTrackingManager::handlePurchaseEvent});
}

void DataTrackingManager::handleLoginEvent() {
    try {
        if (!PlayerPrefs::HasKey(KozuBroadcastEvent::ADJUST_FIRST_LOGIN)) {
            PlayerPrefs::SetString(KozuBroadcastEvent::ADJUST_FIRST_LOGIN,
                                   TodayUtc().ToString().substr(0, 10));
        }
        const DateTime firstLogin =
            ParseStoredDate(PlayerPrefs::GetString(KozuBroadcastEvent::ADJUST_FIRST_LOGIN));
        const int days = GameUtils::GetTimeIntervalDays(firstLogin, TodayUtc());
        Debug::Log("KZEVENT: days=" + std::to_string(days));
        const auto once = [this](const char* event) {
            if (PlayerPrefs::HasKey(event))
                return false;
            trackEvent(event);
            PlayerPrefs::SetInt(event, 1);
            return true;
        };
        if (days == 1 && once(KozuBroadcastEvent::EVENT_RETENTION_1_DAY))
            return;
        if (days == 2 && once(KozuBroadcastEvent::EVENT_RETENTION_3_DAY))
            return;
        if (days == 6)
            once(KozuBroadcastEvent::EVENT_RETENTION_7_DAY);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("DataTrackingManager handleLoginEvent Error: ") + e.what());
    }
}

void DataTrackingManager::handleShowAdEvent() {
    Debug::Log("KZEVENT enter show Ad");
    trackEvent(KozuBroadcastEvent::EVENT_AD_VIEW);
    const int count = PlayerPrefs::GetInt(KozuBroadcastEvent::ADJUST_REWARD_COUNT, 0) + 1;
    PlayerPrefs::SetInt(KozuBroadcastEvent::ADJUST_REWARD_COUNT, count);
    // Before a remote configuration arrives, the default threshold holds.
    const auto remote = Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>();
    const int threshold = remote ? remote->getAdjustShowEventNum()
                                 : Config::DefaultGameConfig{}.getAdjustShowEventNum();
    const auto once = [this](const char* event) {
        if (PlayerPrefs::HasKey(event))
            return;
        trackEvent(event);
        PlayerPrefs::SetInt(event, 1);
    };
    if (count >= threshold)
        once(KozuBroadcastEvent::EVENT_KEY_INAPP_ACTION);
    if (count >= 10)
        once(KozuBroadcastEvent::EVENT_10RV);
    if (count >= 30)
        once(KozuBroadcastEvent::EVENT_30RV);
    if (count >= 40)
        once(KozuBroadcastEvent::EVENT_40RV);
}

void DataTrackingManager::handleClickAdEvent() {
    Debug::Log("KZEVENT enter click Ad");
    trackEvent(KozuBroadcastEvent::EVENT_AD_CLICK);
}

void DataTrackingManager::handlePurchaseEvent() {
    Debug::Log("KZEVENT enter purchase");
    trackEvent(KozuBroadcastEvent::EVENT_PURCHASE);
}

void DataTrackingManager::AwakeValidly() {
    valid_ = true;
}

void DataTrackingManager::Start() {
    if (!valid_)
        return;
    trackEvent("EnterGame",
               TrackParameters{{"ScreenWidth", std::to_string(engine::Screen::width())},
                               {"ScreenHeight", std::to_string(engine::Screen::height())}});
}

void DataTrackingManager::OnApplicationFocus(bool hasFocus) {
    if (!valid_)
        return;
    KozuDataTracker::trackBase(hasFocus ? "Base_Reception" : "Base_Backstage");
}

void DataTrackingManager::OnDestroy() {
    if (!valid_)
        return;
    valid_ = false;
    Unsubscribe();
    eval::EvalUtils::SetErrorTracker(nullptr);
    if (talkingData_)
        talkingData_->SessionStoped();
    Debug::Log("onDestroy");
    // The next hub starts with an empty registry, as a new object would.
    Registry& registry = TheRegistry();
    for (RegisteredTracker& entry : registry.entries)
        entry.tracker = nullptr;
    if (registry.fanOutDepth > 0)
        registry.hasHoles = true;
    else
        registry.entries.clear();
}

}  // namespace KozuGames::tracking
