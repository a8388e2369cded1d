// The maker's own report tracker. A sampled share of devices (the remote configuration's
// probability) report: every event is appended as a scrambled record to the queue file
// "eventBatch.json" in the data folder, and the queue goes to the report server as one
// batch every `intervalTime` seconds, once `poolSize` new events are queued, and when the
// app loses focus (not while a full-screen ad shows). Before any batch the device logs in;
// the answer (batch timing and an event table that maps names to ids or switches events
// off) is cached in "eventBatchConfig.json" and stands in when a login fails, but batches
// wait for a login that succeeds.
//
// Events that arrive before the sampling decision (it waits for the remote configuration;
// the hub's "EnterGame" comes at the first frame) are held in memory, at most
// kMaxHeldEvents, and queued with their own time once this device turns out to report.
//
// Queued events leave the queue only once the server has acknowledged the batch that
// carried them (an answer with a 2xx status); a failed post keeps them for the next batch,
// and events queued while a batch is in flight stay behind it. A process killed between
// the server storing a batch and the tracker dropping it from the file sends that batch
// again on the next run, so at most the records of one batch can arrive twice.
//
// Depends on the remote configuration (GameConfigHelper), the app settings (report server
// URL with "${backend}", player-data key), the device identity, the host's ad-parameter
// plugin and the engine's HTTP client. Main thread only.
//
//   KozuDataTracker::StartUp();                    // before the first scene
//   KozuDataTracker::trackBase("Base_StartGame");  // what the hub reports by itself
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/android/AndroidJavaObject.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"
#include "Frameworks/KozuGames/tracking/KozuReportRecords.h"
#include "Frameworks/KozuGames/tracking/TrackParameters.h"

namespace KozuGames::Config {
class IGameConfig;
}

namespace KozuGames::tracking {

class KozuDataTracker : public Singleton::SingletonComponent<KozuDataTracker>, public DataTracker {
  public:
    static constexpr const char* AtadInfoKey = "callbackInfo";
    static constexpr const char* kEventBatchFile = "eventBatch.json";
    static constexpr const char* kEventBatchConfigFile = "eventBatchConfig.json";
    static constexpr const char* kLoginPath = "/report/login";
    static constexpr const char* kBatchPath = "/report/batch/event";
    // One batch carries at most this many records (the server takes bodies up to 512 KiB);
    // a longer queue goes out over the following batches.
    static constexpr size_t kMaxBatchRecords = 200;
    static constexpr size_t kMaxHeldEvents = 200;
    // After a failed login the next waits this long; once the server's retry count is used
    // up in a run, the longer wait.
    static constexpr double kLoginRetrySeconds = 5;
    static constexpr double kLoginBackoffSeconds = 300;

    static const std::vector<std::string>& defaultAtadInfoParameters();
    static std::string EventBatchPath();
    static std::string EventBatchConfigPath();

    // The records of a queue file that read back as queued events, in file order (the
    // others are logged and left out).
    static std::vector<std::string> ReadQueueFile(const std::string& path);
    // A login answer (or the cached one); nullopt with `error` when it is not one.
    static std::optional<ConfigAuthData> ParseLoginAnswer(std::string_view text,
                                                          std::string* error = nullptr);

    // Creates the tracker, sets the report server's URL from the app settings, gathers the
    // device facts, registers with the tracking hub and sets the first batch time.
    static KozuDataTracker* StartUp();

    // DataTracker. Only trackEvent and login do anything.
    void init(const std::optional<std::string>&) override {}
    void doManualInit(bool) override {}
    void login() override;
    void trackEvent(const std::string& eventName, const std::optional<std::string>& label,
                    const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters) override;
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>&) override {}
    void Register() override {}

    // The hub's own base events ("Base_StartGame", "Base_Reception", "Base_Backstage"),
    // under the configuration's base switch.
    static void trackBase(const std::string& eventName,
                          const TrackParameters* parameters = nullptr);
    // Queues one event (nothing unless this device reports). `userinfo` is not used.
    static void track(const std::string& eventName, const TrackParameters* parameters = nullptr,
                      const TrackParameters* userinfo = nullptr,
                      const TrackParameters* atadInfoParameters = nullptr);
    // Sets the next batch time and sends the queue when logged in; `isReLogin` logs in
    // first while no login has succeeded.
    static void trackBatchTrack(bool isReLogin = false);

    // Whether a rewarded video or an interstitial shows now (focus changes are ignored
    // then). The ad manager answers it once it exists; until then no ad shows.
    static void SetAdShowingQuery(std::function<bool()> query);

    std::string severUrl;
    int timeOut = 5;  // seconds per request

    // State, for tests and the state dump.
    bool IsTrackInit() const { return IsTrackInit_; }
    bool shouldTrack() const { return shouldTrack_; }
    bool loginSuccess() const { return loginSuccess_; }
    int intervalTime() const { return intervalTime_; }
    int poolSize() const { return poolSize_; }
    int curSize() const { return curSize_; }
    int curLoginRetryCount() const { return curLoginRetryCount_; }
    size_t queuedCount() const { return queue_.size(); }
    size_t recordsInFlight() const { return inFlight_; }
    const std::map<std::string, std::string>& allUserInfo() const { return allUserInfo_; }
    const std::optional<std::unordered_map<std::string, EventKey>>& dynamicEventKeys() const {
        return dynamicEventKeys_;
    }

  protected:
    void AwakeValidly() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

  private:
    enum class RequestKind { Login, Batch };

    void FillUserInfo();
    void Track(const std::string& eventName, const TrackParameters* parameters,
               const TrackParameters* atadInfoParameters,
               std::optional<int64_t> clientTime = std::nullopt);
    // Before the sampling decision: keeps the event for it. False once it is made.
    bool Hold(const std::string& eventName, const TrackParameters* parameters,
              const TrackParameters* atadInfoParameters, bool base);
    void ReleaseHeld(const Config::IGameConfig& remote);
    void AddAtadInfo(const TrackParameters& atadInfoParameters, TrackParameters& parameters);
    void ahExpand(const std::string& eventName, TrackParameters& parameters);
    void BatchTrack(bool isReLogin);
    LoginData BuildLoginData() const;
    engine::Routine Post(std::string url, std::string body, RequestKind kind);
    void LoginHandler(const std::string& text);
    void BatchEventHandler(const std::string& text);
    void LoginFailHandler();
    void OnLoginFailed();
    void AcknowledgeBatch();
    void ApplyAuth(const ConfigAuthData& data);
    void MergeEventKeys(const std::vector<EventKey>& keys);
    void LoadQueue();
    double Now() const;

    bool IsTrackInit_ = false;
    bool shouldTrack_ = false;
    bool loginSuccess_ = false;
    std::map<std::string, std::string> allUserInfo_;
    double timeNextSendSync_ = 0;
    int intervalTime_ = 30;
    int poolSize_ = 30;
    int curSize_ = 0;
    std::optional<std::unordered_map<std::string, EventKey>> dynamicEventKeys_;
    int loginRetryCount_ = 3;  // until the server or the cache says otherwise
    int curLoginRetryCount_ = 0;
    bool loginInFlight_ = false;
    double nextLoginSeconds_ = 0;
    android::AndroidJavaObject AHPlugin_;

    // The queue file's records, in file order; the first inFlight_ went out with the batch
    // that has not been answered yet.
    std::vector<std::string> queue_;
    size_t inFlight_ = 0;
    std::optional<JsonTextUtil::Appender> queueFile_;

    struct HeldEvent {
        std::string eventName;
        std::optional<TrackParameters> parameters;
        std::optional<TrackParameters> atadInfoParameters;
        bool base = false;
        int64_t clientTime = 0;
    };
    std::vector<HeldEvent> held_;
    bool heldOverflowLogged_ = false;
};

}  // namespace KozuGames::tracking
