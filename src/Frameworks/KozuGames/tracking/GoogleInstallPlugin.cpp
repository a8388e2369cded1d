/*
 * Turns the referrer text that a host plugin delivers into a stored organic verdict.
 * GetInstallStatus parks one callback; with a referrer in PlayerPrefs it goes straight to
 * CheckCallBack, otherwise Init asks the host, and AndroidCallBack stores the answer and continues
 * there. CheckCallBack judges through CheckState, hands out the verdict and then lets Report send
 * two hub events if the stored flag is still down. Referrer, verdict and flag live in PlayerPrefs
 * and so outlast a run, while the expression source and the clock are shared by the whole process.
 */
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/AndroidJavaObject.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::tracking {

namespace {

struct Sources {
    std::function<std::string()> organicExpression;
    GoogleInstallPlugin::Clock clock;
};

// A function-local static is built on first use, so the setters work even when called during
// another file's static initialisation.
Sources& Shared() {
    static Sources sources;
    return sources;
}

double Now() {
    if (Shared().clock)
        return Shared().clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Whole seconds as a single-precision value rounds them: halves go to the even neighbour.
std::string RoundedSeconds(double seconds) {
    // A float has 24 significant bits, so whole seconds are exact only up to 16777216. In the
    // default rounding mode nearbyint turns 2.5 into 2 and 3.5 into 4.
    const float single = static_cast<float>(seconds);
    return std::to_string(static_cast<long long>(std::nearbyint(single)));
}

}  // namespace

// Registering here lets the host's message find AndroidCallBack before any query goes out. The
// start time is taken as well, so a verdict reached from a stored referrer, without Init, still
// has a moment to measure from.
GoogleInstallPlugin::GoogleInstallPlugin() : initTime_(Now()) {
    RegisterMessage("AndroidCallBack",
                    [this](const std::string& state) { AndroidCallBack(state); });
}

void GoogleInstallPlugin::SetOrganicExpressionSource(std::function<std::string()> source) {
    Shared().organicExpression = std::move(source);
}

void GoogleInstallPlugin::SetClock(Clock clock) {
    Shared().clock = std::move(clock);
}

std::string GoogleInstallPlugin::InstallReferrer() {
    return engine::PlayerPrefs::GetString(INSTALL_REFERRER_KEY);
}

bool GoogleInstallPlugin::HasInstallReferrer() {
    return engine::PlayerPrefs::HasKey(INSTALL_REFERRER_KEY);
}

bool GoogleInstallPlugin::isOrganic() {
    return engine::PlayerPrefs::GetInt(IS_ORGANIC_KEY, 0) == 1;
}

bool GoogleInstallPlugin::IsHaveTrack() {
    return engine::PlayerPrefs::GetInt(IS_HAVE_TRACK_KEY, 0) != 0;
}

// Restarts the time that Report measures, even when a stored referrer makes the host query
// needless. In that case no callback is answered here; GetInstallStatus sees to that itself.
void GoogleInstallPlugin::Init() {
    initTime_ = Now();
    if (!HasInstallReferrer())
        AndroidInit();
}

void GoogleInstallPlugin::AndroidInit() {
    try {
        android::AndroidJavaClass(javaClassStr)
            .CallStatic<android::AndroidJavaObject>(javaActiveStr)
            .Call("CheckApkSource", GoogleInstallCallObjName, "AndroidCallBack");
        askingHost_ = true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("GoogleInstallPlugin.AndroidInit Error:") + e.what());
        // Nothing will answer: the waiting caller gets the verdict on no referrer now and the
        // next run asks again (nothing is stored or reported).
        if (checkCallBackAction_) {
            auto callback = std::move(checkCallBackAction_);
            checkCallBackAction_ = nullptr;
            callback(CheckState());
        }
    }
}

void GoogleInstallPlugin::AndroidCallBack(const std::string& state) {
    askingHost_ = false;
    engine::Debug::Log("GoogleInstallPlugin.getInstallReferrer" + state);
    // Stored before the judgement because CheckState reads the referrer back from PlayerPrefs.
    // HasInstallReferrer tests for the key, not for text, so from here on a request is answered
    // without the host.
    engine::PlayerPrefs::SetString(INSTALL_REFERRER_KEY, state);
    CheckCallBack();
}

void GoogleInstallPlugin::GetInstallStatus(std::function<void(bool isOrganic)> callback) {
    checkCallBackAction_ = std::move(callback);
    if (HasInstallReferrer())
        CheckCallBack();
    else if (!askingHost_)
        Init();
}

void GoogleInstallPlugin::CheckCallBack() {
    if (!checkCallBackAction_)
        return;
    // Taken first: the caller may ask again from inside its answer.
    auto callback = std::move(checkCallBackAction_);
    // A moved-from std::function is left in an unspecified state, so null is set by hand; the test
    // at the top relies on it.
    checkCallBackAction_ = nullptr;
    callback(CheckState());
    // Has to follow CheckState, since Report reads the verdict back from PlayerPrefs instead of
    // receiving it.
    if (!IsHaveTrack())
        Report();
}

void GoogleInstallPlugin::Report() {
    auto* hub = DataTrackingManager::Instance();
    // The flag at the end stays unset without a hub, so the next verdict tries to report again.
    if (!hub)
        return;
    // A query begun at 100.0 and judged at 103.4 sends "3" as its seconds.
    hub->trackEvent("GoogleInstallReferrerOrganicJudgement",
                    TrackParameters{{"seconds", RoundedSeconds(Now() - initTime_)},
                                    {"organic", isOrganic() ? "true" : "false"}});
    hub->trackEvent("GoogleInstallReferrer",
                    TrackParameters{{INSTALL_REFERRER_KEY, InstallReferrer()}});
    engine::PlayerPrefs::SetInt(IS_HAVE_TRACK_KEY, 1);
}

// "a=1&&b=2" gives "a=1", "" and "b=2". An empty text gives one empty part, so the list has at
// least one entry.
std::vector<std::string> GoogleInstallPlugin::SplitReferrer(std::string_view referrer) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t amp = referrer.find('&', start);
        if (amp == std::string_view::npos) {
            parts.emplace_back(referrer.substr(start));
            return parts;
        }
        parts.emplace_back(referrer.substr(start, amp - start));
        start = amp + 1;
    }
}

std::optional<std::string> GoogleInstallPlugin::getData(std::string_view key,
                                                        const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        // The whole part is searched, value included, and the order of parts decides: for the key
        // "anid", a part "x=anid1" ahead of "anid=7" is the one taken and yields "anid1".
        if (part.find(key) == std::string::npos)
            continue;
        const size_t first = part.find('=');
        if (first == std::string::npos)
            return std::nullopt;
        const size_t second = part.find('=', first + 1);
        // In "utm_source=a=b" first is 10 and second is 12, so substr(11, 1) gives "a".
        return part.substr(first + 1,
                           second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return std::string();
}

std::string GoogleInstallPlugin::FieldOf(std::string_view key,
                                         const std::vector<std::string>& parts) const {
    if (std::optional<std::string> value = getData(key, parts))
        return *value;
    // Left failing, the lookup would leave the caller (the cash layer's gate) waiting for
    // good; the field reads as absent instead and the expression still judges.
    engine::Debug::LogWarning("GoogleInstallPlugin: the referrer part with " + std::string(key) +
                              " has no \"=\"; taken as empty");
    return {};
}

// With no referrer stored there is one empty part, hence five empty fields, and the expression
// still decides.
bool GoogleInstallPlugin::CheckState() {
    const std::vector<std::string> parts = SplitReferrer(InstallReferrer());
    const std::string source = FieldOf(KEY_UTM_SOURCE, parts);
    const std::string content = FieldOf(KEY_UTM_CONTENT, parts);
    const std::string campaign = FieldOf(KEY_UTM_CAMPAIGN, parts);
    const std::string anId = FieldOf(KEY_ANID, parts);
    const std::string medium = FieldOf(KEY_UTM_MEDIUM, parts);
    engine::Debug::Log("utmSource:" + source + "utmContent" + content + "utmCampaign" + campaign +
                       "anId" + anId + "utmMedium" + medium);
    // Fetched at each judgement and not kept, so a source that changes its answer takes effect at
    // the next one.
    const std::string expression =
        Shared().organicExpression ? Shared().organicExpression() : std::string();
    const bool organic = eval::EvalUtils::EvalExpression2(expression, {{"utmSource", source},
                                                                       {"utmContent", content},
                                                                       {"utmCampaign", campaign},
                                                                       {"anId", anId},
                                                                       {"utmMedium", medium}});
    engine::PlayerPrefs::SetInt(IS_ORGANIC_KEY, organic ? 1 : 0);
    engine::Debug::Log(organic ? "InstallReferrer===自然量" : "InstallReferrer===非自然量");
    return organic;
}

}  // namespace KozuGames::tracking
