/*
 * Loads the app's settings from a JSON resource and answers lookups on them. Instance() reads the
 * text, Parse fills an AppConfig and lays environment variables over it, and StartUp turns flat
 * lists of names and values into the dictionaries that the event lookups search. The load flag,
 * the instance and the quit handler share one static state, so a quit handler must be set before
 * the first Instance() call to serve that load.
 */
#include "Frameworks/BuildTools/Config/AppConfig.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace BuildTools {

namespace {

using KozuGames::ad::AdLoadType;

struct Shared {
    // Kept apart from the instance so that a failed load is remembered as well, and not tried
    // again on every call.
    bool loaded = false;
    std::unique_ptr<AppConfig> instance;
    std::function<void()> quit;
};

Shared& State() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Shared shared;
    return shared;
}

// Finds a text setting by name through pointers to members, so one table serves any AppConfig
// object. The result points into `config` and is null for a name the table does not hold.
std::string* TextField(AppConfig& config, std::string_view name) {
    static const std::map<std::string_view, std::string AppConfig::*> kFields = {
        {"adjustKey", &AppConfig::adjustKey},
        {"PLAYER_DATA_ENCRYPT_KEY", &AppConfig::PLAYER_DATA_ENCRYPT_KEY},
        {"reportServerUrl", &AppConfig::reportServerUrl},
        {"trackingIOKey", &AppConfig::trackingIOKey},
        {"thinkingdataKey", &AppConfig::thinkingdataKey},
        {"thinkingdataAppcode", &AppConfig::thinkingdataAppcode},
        {"thinkingdataUrl", &AppConfig::thinkingdataUrl},
        {"umengKey", &AppConfig::umengKey},
        {"tenjinApiKey", &AppConfig::tenjinApiKey},
        {"huoshanId", &AppConfig::huoshanId},
        {"huoshanKey", &AppConfig::huoshanKey},
        {"oceanId", &AppConfig::oceanId},
        {"oceanKey", &AppConfig::oceanKey},
        {"kozuMd5Key", &AppConfig::kozuMd5Key},
        {"hddMd5Key", &AppConfig::hddMd5Key},
        {"gdtActionKey", &AppConfig::gdtActionKey},
        {"gdtActionSecret", &AppConfig::gdtActionSecret},
        {"talkingDataAdTrackingKey", &AppConfig::talkingDataAdTrackingKey},
        {"appFlyersKey", &AppConfig::appFlyersKey},
        {"admobAppID", &AppConfig::admobAppID},
        {"facebookID", &AppConfig::facebookID},
        {"RangersAppLogId", &AppConfig::RangersAppLogId},
        {"okSpinKey", &AppConfig::okSpinKey},
        {"okPlacementId", &AppConfig::okPlacementId},
        {"wxAppId", &AppConfig::wxAppId},
        {"wxAppUrl", &AppConfig::wxAppUrl},
        {"gameCenterKey", &AppConfig::gameCenterKey},
        {"userAgreementUrl", &AppConfig::userAgreementUrl},
        {"privacyPolicyUrl", &AppConfig::privacyPolicyUrl},
        {"trackServerUrl", &AppConfig::trackServerUrl},
        {"errorReportServer", &AppConfig::errorReportServer},
    };
    auto found = kFields.find(name);
    return found == kFields.end() ? nullptr : &(config.*(found->second));
}

void ApplyEnvironment(AppConfig& config) {
    for (std::string_view field : AppConfig::OverridableFields()) {
        const std::string variable = AppConfig::kEnvironmentPrefix + std::string(field);
        const char* value = std::getenv(variable.c_str());
        // An unset variable leaves the JSON value alone; one that is set but empty replaces it
        // with empty text.
        if (!value)
            continue;
        // This setting lives in each localized entry, not in AppConfig itself, so one variable
        // overwrites it for every language.
        if (field == "configURL") {
            for (LocalizedConfig& localized : config.localizedConfigs)
                localized.configURL = value;
        } else if (std::string* target = TextField(config, field)) {
            *target = value;
        }
    }
}

// C#'s Enum.Parse for AdLoadType: a name (case-sensitive) or a decimal number, with
// surrounding white space allowed.
AdLoadType ParseAdLoadType(const std::string& text) {
    size_t begin = 0, end = text.size();
    // The cast matters: std::isspace is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    const std::string name = text.substr(begin, end - begin);
    static const std::pair<const char*, AdLoadType> kNames[] = {
        {"NONE", AdLoadType::NONE},
        {"Percent", AdLoadType::Percent},
        {"Composite", AdLoadType::Composite},
        {"PercentEach", AdLoadType::PercentEach},
    };
    for (const auto& [candidate, value] : kNames) {
        if (name == candidate)
            return value;
    }
    // Index of the first digit, past an optional sign. A lone sign or an empty name leaves no
    // digits and is not numeric.
    size_t digits = (!name.empty() && (name[0] == '-' || name[0] == '+')) ? 1 : 0;
    bool numeric = digits < name.size();
    for (size_t i = digits; i < name.size() && numeric; ++i)
        numeric = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    // Ten digits are enough for any int and keep std::stoll from overflowing. 2147483648 passes
    // this length test but fails the range test below.
    if (numeric && name.size() - digits <= 10) {
        const long long number = std::stoll(name);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<AdLoadType>(static_cast<int>(number));
    }
    throw std::invalid_argument("Requested value '" + text + "' was not found.");
}

// Reads the list as name, value, name, value. A later duplicate wins, so a, 1, a, 2 stores a = 2,
// and an unpaired last entry is ignored.
void FillPairs(const std::vector<std::string>& list, std::map<std::string, std::string>& out) {
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        out[list[i]] = list[i + 1];
}

// Removes each occurrence of the marker, not just a leading one: "#T#buy#T#x" becomes "buyx". The
// marker must not be empty, or the loop would never advance.
std::string WithoutMarker(std::string_view name, std::string_view marker) {
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t found = name.find(marker, start);
        if (found == std::string_view::npos) {
            result += name.substr(start);
            return result;
        }
        result += name.substr(start, found - start);
        start = found + marker.size();
    }
}

std::optional<std::string> Lookup(const std::map<std::string, std::string>& map,
                                  std::string_view name) {
    // The map compares std::string keys only, so the view has to be copied for the search.
    auto found = map.find(std::string(name));
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

}  // namespace

// Names that ApplyEnvironment appends to the prefix to form variable names. A text field added
// here also needs its entry in TextField to take effect.
const std::vector<std::string_view>& AppConfig::OverridableFields() {
    static const std::vector<std::string_view> kFields = {
        "adjustKey",
        "trackingIOKey",
        "thinkingdataKey",
        "thinkingdataAppcode",
        "thinkingdataUrl",
        "umengKey",
        "tenjinApiKey",
        "huoshanId",
        "huoshanKey",
        "oceanId",
        "oceanKey",
        "kozuMd5Key",
        "hddMd5Key",
        "gdtActionKey",
        "gdtActionSecret",
        "talkingDataAdTrackingKey",
        "appFlyersKey",
        "admobAppID",
        "facebookID",
        "RangersAppLogId",
        "okSpinKey",
        "okPlacementId",
        "wxAppId",
        "wxAppUrl",
        "gameCenterKey",
        "userAgreementUrl",
        "privacyPolicyUrl",
        "configURL",
        "trackServerUrl",
        "talkingDataUrl",
        "errorReportServer",
        "reportServerUrl",
        "PLAYER_DATA_ENCRYPT_KEY",
    };
    return kFields;
}

// Flat pairs: the name the game uses, then the name it is reported under. Order matters, because
// trackingIOEventDictShare takes only the leading part, so a pair inserted early pushes another
// out of that share.
const std::vector<std::string>& AppConfig::BuiltInThinkingdatEvents() {
    static const std::vector<std::string> kEvents = {
        "APP_Active",
        "APP_Active",
        "EnterGame",
        "APP_Open",
        "Uparpu_RewardedVideo_Show",
        "AD_Show_REWARD",
        "Uparpu_Interstitial_Show",
        "AD_Show_INT",
        "Uparpu_Image_Interstitial_Show",
        "AD_Show_INT_CARD",
        "Uparpu_Image_Interstitial_Click",
        "AD_Click_INT_CARD",
        "Uparpu_Banner_Show",
        "AD_Show_BANNER",
        "Uparpu_Banner_Click",
        "AD_Click_BANNER",
        "Uparpu_RewardedVideo_Click",
        "AD_Click_REWARD",
        "Uparpu_Interstitial_Click",
        "AD_Click_INT",
        "Uparpu_Splash_Show",
        "AD_Show_SPLASH",
        "Uparpu_Splash_Click",
        "AD_Click_SPLASH",
        "Uparpu_Native_Show",
        "AD_Show_NATIVE",
        "Uparpu_Native_Click",
        "AD_Click_NATIVE",
        "Withdraw",
        "Withdraw",
        "Level_Start",
        "Level_Start",
        "Level_Finish",
        "Level_Finish",
        "Get_Coin",
        "Get_Coin",
    };
    return kEvents;
}

const std::map<std::string, std::string>& AppConfig::trackingIOEventDictShare() {
    static const std::map<std::string, std::string> kShared = [] {
        std::map<std::string, std::string> shared;
        const auto& events = BuiltInThinkingdatEvents();
        // The limit of 30 entries gives 15 pairs, ending with Withdraw; Level_Start, Level_Finish
        // and Get_Coin are not shared.
        for (size_t i = 0; i + 1 < events.size() && i < 30; i += 2)
            shared.emplace(events[i], events[i + 1]);
        return shared;
    }();
    return kShared;
}

// Returns null when the resource is missing or does not parse. The shared state owns the object,
// so callers must not delete it.
AppConfig* AppConfig::Instance() {
    Shared& state = State();
    if (state.loaded)
        return state.instance.get();
    // Set before the work starts, so a nested call made while StartUp runs gets the stored
    // instance instead of loading again.
    state.loaded = true;
    std::optional<std::string> text = engine::Resources::LoadText(kResource);
    if (!text)
        return nullptr;
    std::string error;
    state.instance = Parse(*text, &error);
    if (!state.instance) {
        engine::Debug::LogError("AppConfig Error " + error);
        return nullptr;
    }
    // An exception here, such as an unknown adLoadType, is logged and the config is still
    // returned, but the rest of StartUp has been skipped.
    try {
        state.instance->StartUp();
        if (state.instance->debug)
            KozuGames::android::GamePlugin::ShowTips("Debug模式", 1, true);
    } catch (const std::exception& exception) {
        engine::Debug::LogError(std::string("AppConfig Error ") + exception.what());
    }
    return state.instance.get();
}

// Pointers handed out earlier by Instance() dangle after this. The quit handler is kept, and the
// next Instance() call loads afresh.
void AppConfig::ResetInstance() {
    Shared& state = State();
    state.loaded = false;
    state.instance.reset();
}

// Does not touch the shared state or run StartUp, so the event dictionaries are not yet built in
// the result.
std::unique_ptr<AppConfig> AppConfig::Parse(std::string_view text, std::string* error) {
    auto config = std::make_unique<AppConfig>();
    if (!engine::Json::FromJsonOverwrite(text, *config, error))
        return nullptr;
    // Runs after the JSON is read so that the environment wins.
    ApplyEnvironment(*config);
    return config;
}

// An empty function brings back the default of ending the process.
void AppConfig::SetQuitHandler(std::function<void()> quit) {
    State().quit = std::move(quit);
}

// Each failed check returns at once and leaves the later dictionaries unfilled, so the order of
// the blocks decides what still works after a bad setting. Run it once per object: it fills
// thinkingdatEvent, which a second run would take for a forbidden setting.
void AppConfig::StartUp() {
    if (!adLoadType.empty())
        adLoadTypeEnum = ParseAdLoadType(adLoadType);

    // An odd length means a name or value is missing, and every pair after the gap would be
    // shifted.
    if (trackingIOEvent.size() % 2 != 0) {
        engine::Debug::LogError("热云事件配置长度必须是偶数!");
        return;
    }
    FillPairs(trackingIOEvent, trackingIOEventDict);

    // The JSON may not bring its own list, since the built-in one is used instead. If the quit
    // handler returns, StartUp still stops here.
    if (!thinkingdatEvent.empty()) {
        engine::Debug::LogError("移除thinkingdatEvent配置");
        if (State().quit) {
            State().quit();
        } else {
            std::exit(EXIT_FAILURE);
        }
        return;
    }
    thinkingdatEvent = BuiltInThinkingdatEvents();
    FillPairs(thinkingdatEvent, thinkingdatEventDict);

    // An odd list is refused only when adjustKey is set; without a key, FillPairs just drops the
    // last entry.
    if (!adjustKey.empty() && adjustTrackEvent.size() % 2 != 0) {
        engine::Debug::LogError("adjust事件配置有误!");
        return;
    }
    FillPairs(adjustTrackEvent, adjustTrackEventDict);

    // More than a log line: GetChannelID also stores the channel in PlayerPrefs.
    engine::Debug::Log("channelID is " + GetChannelID());
    // Called for its side effect of switching logging on or off; the result is not needed.
    IsShowLog();
}

// The manifest's channel replaces the JSON one, but a channel already stored beats both, so an
// install keeps its first channel. With "a" stored and "b" in the manifest it returns "a" while
// channelID becomes "b"; use the returned value.
std::string AppConfig::GetChannelID() {
    const std::string manifestChannel =
        KozuGames::android::GamePlugin::getAndroidMetaData("KZChannelID");
    if (!manifestChannel.empty())
        channelID = manifestChannel;
    std::string channel = engine::PlayerPrefs::GetString(kChannelKey, channelID);
    engine::PlayerPrefs::SetString(kChannelKey, channel);
    return channel;
}

const LocalizedConfig* AppConfig::GetLocalizedConfig() const {
    return GetLocalizedConfig(lang());
}

const LocalizedConfig* AppConfig::GetLocalizedConfig(std::string_view langName) const {
    for (const LocalizedConfig& localized : localizedConfigs) {
        if (localized.lang == langName)
            return &localized;
    }
    // An unknown language falls back to the first entry, so the order in the JSON picks the
    // default. Null means the list is empty.
    return localizedConfigs.empty() ? nullptr : &localizedConfigs.front();
}

std::string AppConfig::lang() const {
    using KozuGames::android::SystemLanguage;
    const SystemLanguage language = KozuGames::android::SystemInfo::systemLanguage();
    const bool chinese = language == SystemLanguage::Chinese ||
                         language == SystemLanguage::ChineseSimplified ||
                         language == SystemLanguage::ChineseTraditional;
    // These codes must match the lang values in localizedConfigs; any language other than Chinese
    // counts as English.
    return chinese ? "cn" : "en";
}

std::string AppConfig::GetFakeOrRealApplicationID() const {
    return fakeApplicationID.empty() ? KozuGames::android::SystemInfo::applicationIdentifier()
                                     : fakeApplicationID;
}

std::optional<std::string> AppConfig::GetTrackingIOEvent(std::string_view eventName) const {
    // A marked name skips the tables: "#T#buy" is reported as "buy" even though no table lists it.
    if (eventName.find("#T#") != std::string_view::npos)
        return WithoutMarker(eventName, "#T#");
    // The app's own mapping comes before the shared one, so the JSON can rename a shared event.
    if (auto own = Lookup(trackingIOEventDict, eventName))
        return own;
    return Lookup(trackingIOEventDictShare(), eventName);
}

std::optional<std::string> AppConfig::GetThinkingdatEvent(std::string_view eventName) const {
    if (eventName.find("#S#") != std::string_view::npos)
        return WithoutMarker(eventName, "#S#");
    // Needs no shared fallback, because StartUp has already put the built-in pairs into this
    // dictionary.
    return Lookup(thinkingdatEventDict, eventName);
}

std::optional<std::string> AppConfig::GetAdjustTrackEvent(std::string_view eventName) const {
    return Lookup(adjustTrackEventDict, eventName);
}

// Although const, it changes the global logging state on each call.
bool AppConfig::IsShowLog() const {
    const bool show =
        debug || !KozuGames::android::GamePlugin::getAndroidMetaData("KZShow").empty();
    KozuGames::Utils::GameUtils::DebugLogState(show);
    return show;
}

}  // namespace BuildTools
