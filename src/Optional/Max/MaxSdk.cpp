/*
 * Simulates a mediation SDK against an HTTP ad server. Load requests an ad for a format and unit,
 * Loaded checks the answer and stores the fill, and Show moves it on screen, where Advance plays
 * it until CloseShownAd. Banner and MRec units skip Show and live as views toggled by ShowView.
 * Events are raised through Post, so listeners run from the main-thread queue and not inside the
 * call that caused them. InitializeSdk must come before any load; a generation number per unit and
 * a shared alive token filter out late answers.
 */
#include "Optional/Max/MaxSdk.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Time.h"
#include "Engine/Json/Json.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/UrlEncoding.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Optional/Max/MaxLoadAnswer.h"

namespace Optional::Max {

namespace {

// Holds the single instance; it is empty until Instance is first called and again after Reset.
std::unique_ptr<MaxSdk>& Holder() {
    static std::unique_ptr<MaxSdk> sdk;
    return sdk;
}

// Plays the ad on screen on, each frame, in real time.
class MaxSdkDriver : public engine::MonoBehaviour {
  public:
    // IfExists is used so that a frame after Reset does not create a new SDK. Unscaled time keeps
    // the ad playing while the game's time scale is zero.
    void Update() override {
        if (MaxSdk* sdk = MaxSdk::IfExists())
            sdk->Advance(engine::Time::unscaledDeltaTime());
    }
};

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// A connection error counts as a timeout only if its text contains "timeout"; otherwise it means
// no network. For a protocol error the HTTP status and body are kept in the mediated network's
// fields.
MaxErrorInfo NetworkFailure(const engine::HttpOperation& operation) {
    MaxErrorInfo error;
    error.Message = operation.error();
    switch (operation.result()) {
        case engine::HttpResult::ConnectionError:
            error.Code = operation.error().find("timeout") != std::string::npos
                             ? MaxErrorCode::NetworkTimeout
                             : MaxErrorCode::NoNetwork;
            break;
        case engine::HttpResult::ProtocolError:
            error.Code = MaxErrorCode::NetworkError;
            error.MediatedNetworkErrorCode = static_cast<int>(operation.responseCode());
            error.MediatedNetworkErrorMessage = operation.text();
            break;
        default:
            error.Code = MaxErrorCode::AdLoadFailed;
            break;
    }
    return error;
}

}  // namespace

// The names are part of the load request's query, so changing one changes what the server is asked
// for.
const char* MaxAdFormatName(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Rewarded:
            return "rewarded";
        case MaxAdFormat::Interstitial:
            return "interstitial";
        case MaxAdFormat::Banner:
            return "banner";
        case MaxAdFormat::MRec:
            return "mrec";
        case MaxAdFormat::AppOpen:
            return "appopen";
    }
    return "rewarded";
}

const char* MaxErrorCodeName(MaxErrorCode code) {
    switch (code) {
        case MaxErrorCode::Unspecified:
            return "UNSPECIFIED";
        case MaxErrorCode::NoFill:
            return "NO_FILL";
        case MaxErrorCode::AdLoadFailed:
            return "AD_LOAD_FAILED";
        case MaxErrorCode::NetworkError:
            return "NETWORK_ERROR";
        case MaxErrorCode::NetworkTimeout:
            return "NETWORK_TIMEOUT";
        case MaxErrorCode::NoNetwork:
            return "NO_NETWORK";
        case MaxErrorCode::FullscreenAdAlreadyShowing:
            return "FULLSCREEN_AD_ALREADY_SHOWING";
        case MaxErrorCode::FullscreenAdNotReady:
            return "FULLSCREEN_AD_NOT_READY";
    }
    return "UNSPECIFIED";
}

MaxSdk& MaxSdk::Instance() {
    if (!Holder())
        Holder().reset(new MaxSdk());
    return *Holder();
}

MaxSdk* MaxSdk::IfExists() {
    return Holder().get();
}

void MaxSdk::Reset() {
    Holder().reset();
}

MaxSdk::MaxSdk() : alive_(std::make_shared<bool>(true)) {}

// The token is set to false before the requests are aborted, so a callback that runs during or
// after the abort sees it and leaves this object alone.
MaxSdk::~MaxSdk() {
    *alive_ = false;
    for (auto& [key, unit] : units_)
        if (unit.request)
            unit.request->Abort();
    for (auto& [id, request] : impressions_)
        request->Abort();
}

// Trailing slashes go because the request paths begin with one. Setting even an empty URL counts
// as a choice: InitializeSdk then keeps it, and loads fail with NoNetwork.
void MaxSdk::SetServerUrl(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    serverUrl_ = std::move(url);
    serverUrlSet_ = true;
}

// Out-of-range values are pulled in, not refused: 0 becomes 1 and 1000 becomes 600.
void MaxSdk::SetRequestTimeoutSeconds(int seconds) {
    requestTimeoutSeconds_ = std::clamp(seconds, 1, 600);
}

void MaxSdk::InitializeSdk() {
    if (sdkKey_.empty())
        engine::Debug::LogWarning("MaxSdk: initialising without an SDK key");
    // The default applies only if SetServerUrl was never called; its slashes are trimmed in the
    // same way.
    if (!serverUrlSet_) {
        serverUrl_ = KozuGames::Config::ConfigPlaceholders::Apply(kDefaultServerUrl);
        while (!serverUrl_.empty() && serverUrl_.back() == '/')
            serverUrl_.pop_back();
    }
    KozuGames::Thread::MainThreadDispatcher::Instance();
    // The initialised event is posted for the first call only, though a repeated call still runs
    // the steps above.
    bool first = !initialized_;
    initialized_ = true;
    if (first)
        Post([this] { OnSdkInitializedEvent.Invoke(); });
}

void MaxSdk::ShowMediationDebugger() {
    debuggerShown_ = true;
    engine::Debug::Log("MaxSdk mediation debugger: server " + serverUrl_ + ", " +
                       std::to_string(units_.size()) + " ad units");
}

MaxAdEvents& MaxSdk::EventsOf(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Rewarded:
            return Rewarded;
        case MaxAdFormat::Interstitial:
            return Interstitial;
        case MaxAdFormat::Banner:
            return Banner;
        case MaxAdFormat::MRec:
            return MRec;
        case MaxAdFormat::AppOpen:
            return AppOpen;
    }
    return Rewarded;
}

// The actions capture a raw this, so the token is checked right before each one runs. After the
// SDK is destroyed, whatever is still queued becomes a no-op.
void MaxSdk::Post(std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    KozuGames::Thread::MainThreadDispatcher::Enqueue([alive, action = std::move(action)] {
        if (auto token = alive.lock(); token && *token)
            action();
    });
}

// Creates the entry on first use, which is why view settings such as a banner's colour can be
// stored before any load.
MaxSdk::Unit& MaxSdk::UnitOf(MaxAdFormat format, const std::string& unit) {
    Unit& entry = units_[{format, unit}];
    entry.format = format;
    entry.id = unit;
    entry.view.adUnitIdentifier = unit;
    entry.view.format = format;
    return entry;
}

// Unlike UnitOf this adds no entry, so asking about an unknown unit leaves units_ as it was.
const MaxSdk::Unit* MaxSdk::FindUnit(MaxAdFormat format, const std::string& unit) const {
    auto found = units_.find({format, unit});
    return found == units_.end() ? nullptr : &found->second;
}

// The loading flag falls together with the failure event. The count check keeps a failure for an
// unknown unit, such as a load before initialisation, from creating an entry through operator[].
void MaxSdk::FailLoad(MaxAdFormat format, const std::string& unit, MaxErrorInfo error) {
    Post([this, format, unit, error] {
        if (Unit* entry = units_.count({format, unit}) ? &units_[{format, unit}] : nullptr)
            entry->view.loading = false;
        EventsOf(format).OnAdLoadFailedEvent.Invoke(unit, error);
    });
}

// An ad that is already waiting stays usable during a new load, since entry.ad is replaced only
// when the next fill is delivered.
void MaxSdk::Load(MaxAdFormat format, const std::string& unit) {
    if (!initialized_) {
        FailLoad(format, unit,
                 {MaxErrorCode::Unspecified, "the SDK is not initialised", "", 0, ""});
        return;
    }
    Unit& entry = UnitOf(format, unit);
    // A new load supersedes the one in flight: its answer is no longer waited for.
    if (entry.request)
        entry.request->Abort();
    entry.request.reset();
    // The number ties an answer to its load: if a second load raises it from 1 to 2, an answer
    // carrying 1 is dropped.
    uint64_t generation = ++entry.generation;
    if (!IsHttpUrl(serverUrl_)) {
        FailLoad(format, unit, {MaxErrorCode::NoNetwork, "no ad server", "", 0, ""});
        return;
    }
    entry.view.loading = true;
    engine::HttpRequest request =
        engine::HttpRequest::Get(serverUrl_ + "/load?unit=" + engine::UrlEncode(unit) +
                                 "&format=" + MaxAdFormatName(format));
    request.timeoutSeconds = requestTimeoutSeconds_;
    // The connect limit is at most 5 seconds and never above the whole request's: a timeout of 30
    // gives 5, a timeout of 3 gives 3.
    request.connectTimeoutSeconds = std::min(requestTimeoutSeconds_, 5);
    request.maxResponseBytes = 64 * 1024;
    std::weak_ptr<bool> alive = alive_;
    UnitKey key{format, unit};
    entry.request = engine::HttpClient::Main().Send(
        std::move(request), [this, alive, key, generation](engine::HttpOperation& operation) {
            if (auto token = alive.lock(); token && *token)
                Loaded(key, generation, operation);
        });
}

// Ends in exactly one of three ways for a current answer: a transport failure, a refused or empty
// answer, or a fill. Stale answers are dropped without an event.
void MaxSdk::Loaded(const UnitKey& key, uint64_t generation, engine::HttpOperation& operation) {
    auto found = units_.find(key);
    if (found == units_.end() || found->second.generation != generation)
        return;
    Unit& entry = found->second;
    entry.request.reset();
    const auto& [format, unit] = key;
    if (operation.result() != engine::HttpResult::Success) {
        FailLoad(format, unit, NetworkFailure(operation));
        return;
    }
    std::string reason;
    auto answer = MaxLoadAnswer::Parse(operation.text(), &reason);
    if (!answer) {
        engine::Debug::LogWarning("MaxSdk: the ad server's answer for " + unit +
                                  " is not an ad: " + reason);
        FailLoad(format, unit, {MaxErrorCode::AdLoadFailed, "bad answer: " + reason, "", 0, ""});
        return;
    }
    if (!answer->fill) {
        // The fallback text "No Fill" goes only into the general message; the mediated message
        // keeps what the server sent, even if empty.
        FailLoad(format, unit,
                 {MaxErrorCode::NoFill, answer->message.empty() ? "No Fill" : answer->message, "",
                  answer->code, answer->message});
        return;
    }
    // The requested format and unit replace what the server wrote, so listeners get the
    // identifiers they loaded with.
    answer->info.AdFormat = format;
    answer->info.AdUnitIdentifier = unit;
    // The ad becomes ready together with its loaded callback, not a frame before it.
    auto fill = std::make_shared<MaxLoadAnswer>(std::move(*answer));
    // The generation is checked again because another Load may have been called between queueing
    // this action and running it.
    Post([this, key, generation, fill] {
        auto found = units_.find(key);
        if (found == units_.end() || found->second.generation != generation)
            return;
        Unit& entry = found->second;
        MaxAdInfo info = fill->info;
        entry.info = info;
        entry.view.creative = fill->creative;
        entry.view.loading = false;
        entry.ad = std::make_unique<MaxLoadAnswer>(*fill);
        if (key.first == MaxAdFormat::Banner || key.first == MaxAdFormat::MRec) {
            entry.view.loaded = true;
            // A view pays per impression: once loaded while it is on screen.
            if (entry.view.visible) {
                // The ad is dropped once counted, so ShowView cannot count the same fill again. A
                // hidden view keeps its ad until it appears.
                CountImpression(*entry.ad, info);
                entry.ad.reset();
            }
        }
        EventsOf(key.first).OnAdLoadedEvent.Invoke(key.second, info);
    });
}

// While a unit is on screen it is reported as not ready, even if its next ad has already been
// loaded.
bool MaxSdk::IsReady(MaxAdFormat format, const std::string& unit) const {
    const Unit* entry = FindUnit(format, unit);
    if (!entry || !entry->ad)
        return false;
    return !(shown_ && shown_->state.format == format && shown_->state.adUnitIdentifier == unit);
}

// Takes the unit's ad, puts it on screen and has its impression counted. The outcome is told by
// events only, as nothing is returned.
void MaxSdk::Show(MaxAdFormat format, const std::string& unit, const std::string& placement) {
    MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = format;
    info.Placement = placement;
    // Only one full-screen ad can be up at a time, and that reason wins if both apply. The
    // failure's info holds just unit, format and placement.
    if (shown_ || !IsReady(format, unit)) {
        MaxErrorInfo error;
        error.Code =
            shown_ ? MaxErrorCode::FullscreenAdAlreadyShowing : MaxErrorCode::FullscreenAdNotReady;
        error.Message = shown_ ? "another ad is on screen" : "no ad is ready for " + unit;
        Post([this, format, unit, error, info] {
            EventsOf(format).OnAdDisplayFailedEvent.Invoke(unit, error, info);
        });
        return;
    }
    Unit& entry = UnitOf(format, unit);
    // Moving the ad out makes it single-use: the unit is not ready again until another load fills
    // it.
    std::unique_ptr<MaxLoadAnswer> ad = std::move(entry.ad);
    info = ad->info;
    info.Placement = placement;
    Shown shown;
    shown.state.adUnitIdentifier = unit;
    shown.state.format = format;
    shown.state.creative = ad->creative;
    shown.state.remainingSeconds = ad->creative.seconds;
    shown.info = info;
    shown_ = std::move(shown);
    EnsureDriver();
    // A step of zero seconds sets the closable state at once, so a skippable creative with a skip
    // delay of 0 can be closed before the first frame.
    Advance(0);
    Post([this, format, unit, info] { EventsOf(format).OnAdDisplayedEvent.Invoke(unit, info); });
    CountImpression(*ad, info);
}

// Tells the server that the ad was seen and raises the revenue event only once it answers. Without
// an HTTP server URL nothing is sent and no revenue is reported.
void MaxSdk::CountImpression(const MaxLoadAnswer& ad, MaxAdInfo info) {
    if (!IsHttpUrl(serverUrl_))
        return;
    engine::HttpRequest request = engine::HttpRequest::Post(
        serverUrl_ + "/impression", engine::Json::Dump({{"impression", ad.impression}}),
        "application/json");
    request.timeoutSeconds = requestTimeoutSeconds_;
    request.connectTimeoutSeconds = std::min(requestTimeoutSeconds_, 5);
    request.maxResponseBytes = 16 * 1024;
    // The number is the request's key in impressions_, so the callback can remove exactly its own
    // entry.
    uint64_t id = ++nextImpression_;
    std::weak_ptr<bool> alive = alive_;
    impressions_[id] = engine::HttpClient::Main().Send(
        std::move(request), [this, alive, id, info](engine::HttpOperation& operation) mutable {
            auto token = alive.lock();
            if (!token || !*token)
                return;
            impressions_.erase(id);
            std::string reason =
                operation.result() == engine::HttpResult::Success ? "" : operation.error();
            std::optional<MaxImpressionAnswer> answer;
            if (reason.empty())
                answer = MaxImpressionAnswer::Parse(operation.text(), &reason);
            // A failed request and an unreadable answer end alike, with a warning and no revenue
            // event; nothing is sent again.
            if (!answer) {
                engine::Debug::LogWarning("MaxSdk: the impression of " + info.AdUnitIdentifier +
                                          " was not counted, no revenue: " + reason);
                return;
            }
            // The counted figures replace those from the load, so listeners receive what the
            // server booked for this impression.
            info.Revenue = answer->revenue;
            info.RevenuePrecision = answer->precision;
            Post([this, info] {
                EventsOf(info.AdFormat).OnAdRevenuePaidEvent.Invoke(info.AdUnitIdentifier, info);
            });
        });
}

// Moves the ad on screen forward; negative steps count as zero. With a 30-second rewarded video
// skippable after 5, it becomes closable at 5 elapsed seconds, and at 30 it stops playing and the
// reward is posted.
void MaxSdk::Advance(double seconds) {
    if (!shown_)
        return;
    MaxShownAd& state = shown_->state;
    state.elapsedSeconds += std::max(0.0, seconds);
    state.remainingSeconds = std::max(0.0, state.creative.seconds - state.elapsedSeconds);
    // playing turns false once per ad, so the end is handled a single time. Closing earlier
    // removes the ad before this point, and no reward is granted.
    if (state.playing && state.remainingSeconds <= 0) {
        state.playing = false;
        if (state.format == MaxAdFormat::Rewarded && !state.rewardGranted) {
            state.rewardGranted = true;
            Post([this, unit = state.adUnitIdentifier, info = shown_->info] {
                Rewarded.OnAdReceivedRewardEvent.Invoke(unit, MaxReward{}, info);
            });
        }
    }
    state.closable = !state.playing || (state.creative.skippable &&
                                        state.elapsedSeconds >= state.creative.skipAfterSeconds);
}

// Returns false and changes nothing while the ad may not be closed yet. shown_ is emptied before
// the hidden event is posted, so a listener can show another ad from its handler.
bool MaxSdk::CloseShownAd() {
    if (!shown_ || !shown_->state.closable)
        return false;
    Shown shown = std::move(*shown_);
    shown_.reset();
    Post([this, shown] {
        EventsOf(shown.state.format)
            .OnAdHiddenEvent.Invoke(shown.state.adUnitIdentifier, shown.info);
    });
    return true;
}

void MaxSdk::ClickShownAd() {
    if (!shown_)
        return;
    ++shown_->state.clicks;
    Post([this, format = shown_->state.format, unit = shown_->state.adUnitIdentifier,
          info = shown_->info] { EventsOf(format).OnAdClickedEvent.Invoke(unit, info); });
}

// Loads only if no ad has arrived and no request is running, so creating a view twice does not
// restart its load.
void MaxSdk::CreateView(MaxAdFormat format, const std::string& unit) {
    Unit& entry = UnitOf(format, unit);
    if (!entry.view.loaded && !entry.request)
        Load(format, unit);
}

void MaxSdk::CreateBanner(const std::string& unit, MaxBannerPosition position) {
    UnitOf(MaxAdFormat::Banner, unit).view.bottom = position == MaxBannerPosition::BottomCenter;
    CreateView(MaxAdFormat::Banner, unit);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& unit, const std::string& color) {
    UnitOf(MaxAdFormat::Banner, unit).view.backgroundColor = color;
}

void MaxSdk::CreateMRec(const std::string& unit, float x, float y) {
    // The position is stored before the load starts, so the view has its place by the time its ad
    // arrives.
    UpdateMRecPosition(unit, x, y);
    CreateView(MaxAdFormat::MRec, unit);
}

void MaxSdk::UpdateMRecPosition(const std::string& unit, float x, float y) {
    Unit& entry = UnitOf(MaxAdFormat::MRec, unit);
    entry.view.x = x;
    entry.view.y = y;
}

// An impression is counted on the change from hidden to visible, and only if an uncounted ad is
// waiting. Hiding and showing the same fill again therefore counts nothing more. Showing a view
// with neither an ad nor a request starts a load.
void MaxSdk::ShowView(MaxAdFormat format, const std::string& unit, bool visible) {
    Unit& entry = UnitOf(format, unit);
    bool appearing = visible && !entry.view.visible;
    entry.view.visible = visible;
    if (!visible)
        return;
    if (!entry.view.loaded && !entry.request) {
        Load(format, unit);
    } else if (appearing && entry.ad) {
        MaxAdInfo info = entry.ad->info;
        CountImpression(*entry.ad, info);
        entry.ad.reset();
    }
}

// Points at the unit's own record, so later changes show through it; null means the unit is
// unknown.
const MaxViewAd* MaxSdk::ViewAd(MaxAdFormat format, const std::string& unit) const {
    const Unit* entry = FindUnit(format, unit);
    return entry ? &entry->view : nullptr;
}

void MaxSdk::ClickViewAd(MaxAdFormat format, const std::string& unit) {
    const Unit* entry = FindUnit(format, unit);
    if (!entry || !entry->view.visible || !entry->view.loaded)
        return;
    // Uses the stored info because entry.ad is already gone once the impression has been counted.
    Post([this, format, unit, info = entry->info] {
        EventsOf(format).OnAdClickedEvent.Invoke(unit, info);
    });
}

// Hidden views and those without an ad are listed too, so the caller must check visible and
// loaded.
std::vector<const MaxViewAd*> MaxSdk::ViewAds() const {
    std::vector<const MaxViewAd*> views;
    for (const auto& [key, unit] : units_)
        if (key.first == MaxAdFormat::Banner || key.first == MaxAdFormat::MRec)
            views.push_back(&unit.view);
    return views;
}

// Adds the impression reports still waiting for an answer to the units that have a load request.
int MaxSdk::RequestsInFlight() const {
    int count = static_cast<int>(impressions_.size());
    for (const auto& [key, unit] : units_)
        if (unit.request)
            ++count;
    return count;
}

// Called on each successful Show, so a driver that was destroyed is made anew. The object survives
// scene changes, which keeps a shown ad playing across them.
void MaxSdk::EnsureDriver() {
    if (driver_.Alive())
        return;
    engine::GameObject* object = engine::GameObject::Create("MaxSdk");
    engine::GameObject::DontDestroyOnLoad(object);
    driver_ = object->AddComponent<MaxSdkDriver>()->Watch();
}

}  // namespace Optional::Max
