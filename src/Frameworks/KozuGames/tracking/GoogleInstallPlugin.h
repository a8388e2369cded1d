// Judges an install organic or not from the store's install-referrer text. The host plugin
// "cn.kozu.plugin.GoogleInstallPlugin" fetches the referrer and answers by a message to
// this component's object ("GoogleInstallPlugin"); the text is stored, split into its
// campaign fields and judged by the configured expression (organicEvalExpression) in the
// sandboxed evaluator. The verdict is stored, handed once to the one waiting caller and
// reported once per installation to the tracking hub.
//
//   GoogleInstallPlugin::Instance()->GetInstallStatus([](bool isOrganic) { ... });
//
// A caller asking before any referrer is stored starts the host query itself, so the
// answer comes without anyone calling Init() first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/android/HostMessageReceiver.h"

namespace KozuGames::tracking {

class GoogleInstallPlugin : public Singleton::SingletonComponent<GoogleInstallPlugin>,
                            public android::HostMessageReceiver {
  public:
    static constexpr const char* INSTALL_REFERRER_KEY = "INSTALL_REFERRER_KEY";
    static constexpr const char* IS_ORGANIC_KEY = "IS_ORGANIC_KEY";
    static constexpr const char* IS_HAVE_TRACK_KEY = "INSTALL_REFERRER_KEYTrack";
    static constexpr const char* GoogleInstallCallObjName = "GoogleInstallPlugin";
    static constexpr const char* javaClassStr = "cn.kozu.plugin.GoogleInstallPlugin";
    static constexpr const char* javaActiveStr = "getInstance";

    static constexpr const char* KEY_UTM_SOURCE = "utm_source";
    static constexpr const char* KEY_UTM_CONTENT = "utm_content";
    static constexpr const char* KEY_UTM_CAMPAIGN = "utm_campaign";
    static constexpr const char* KEY_UTM_MEDIUM = "utm_medium";
    static constexpr const char* KEY_ANID = "anid";

    // Seconds on the wall clock; tests set their own.
    using Clock = std::function<double()>;

    GoogleInstallPlugin();

    // Records when the query began and, with no referrer stored, asks the host.
    void Init();
    void AndroidInit();
    // The host's answer: the referrer text.
    void AndroidCallBack(const std::string& state);
    // Answers `callback` once with the verdict: at once when a referrer is stored, else
    // when the host answers. A later call replaces a caller still waiting.
    void GetInstallStatus(std::function<void(bool isOrganic)> callback);
    void CheckCallBack();
    // Judges the stored referrer, stores the verdict and returns it.
    bool CheckState();

    // The stored referrer (empty when none), verdict (absent reads as not organic) and
    // whether the verdict has been reported.
    static std::string InstallReferrer();
    static bool isOrganic();
    static bool IsHaveTrack();
    static bool HasInstallReferrer();

    // The referrer text split at every "&", empty parts kept.
    static std::vector<std::string> SplitReferrer(std::string_view referrer);
    // The value of the first part that contains `key` anywhere: the text between its first
    // and second "=" (all the rest after a single "="); empty when no part contains the key;
    // nullopt when that part has no "=" at all.
    static std::optional<std::string> getData(std::string_view key,
                                              const std::vector<std::string>& parts);

    // Where the judging expression comes from (the cash layer's configuration); without a
    // source the expression is empty and judges every install not organic.
    static void SetOrganicExpressionSource(std::function<std::string()> source);
    static void SetClock(Clock clock);

  private:
    std::string FieldOf(std::string_view key, const std::vector<std::string>& parts) const;
    void Report();

    double initTime_ = 0;
    std::function<void(bool)> checkCallBackAction_;
    bool askingHost_ = false;
};

}  // namespace KozuGames::tracking
