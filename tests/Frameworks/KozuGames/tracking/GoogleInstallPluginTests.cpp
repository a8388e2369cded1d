/*
 * Checks how the install referrer is fetched, split into fields and judged by a configurable
 * expression as an organic install or not. A stored referrer is answered inside GetInstallStatus,
 * while a fresh install asks the host and gets its answer in a later frame, followed by two
 * reports through the tracking hub. The fixture replaces the clock, the expression and the host's
 * referrer, so timing and verdicts are fixed by the test. What a run leaves in PlayerPrefs decides
 * which of the two routes the next request takes.
 */
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/tracking/ApplicationStateListener.h"
#include "TrackingFixture.h"

namespace KozuGames::tracking {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// Taken from the game's own configuration, so the packaged verdicts in the table below have to be
// checked again when that expression changes. A missing file or key ends in an exception, not in
// an empty expression.
std::string PackagedExpression() {
    std::ifstream file(std::string(NUMBER_ASSETS_DIR) + "/Configs/GameConfig/GameConfig.json");
    return nlohmann::json::parse(file)["configs"][0]["organicEvalExpression"].get<std::string>();
}

class GoogleInstallPluginTest : public TrackingFixture {
  protected:
    GoogleInstallPluginTest() {
        Thread::MainThreadDispatcher::Instance();
        hub->RegisterTracker(tracker);
        // The function reads the member at each call, so a test moves time on by adding seconds to
        // it.
        GoogleInstallPlugin::SetClock([this] { return now; });
    }
    // These replacements are static and would outlive the fixture. The clock above all holds a
    // pointer to this object, which must not be called after its destruction.
    ~GoogleInstallPluginTest() override {
        GoogleInstallPlugin::SetClock(nullptr);
        GoogleInstallPlugin::SetOrganicExpressionSource(nullptr);
        android::DesktopHostSettings::SetReferrerOverride(std::nullopt);
    }

    static void UseExpression(std::string expression) {
        GoogleInstallPlugin::SetOrganicExpressionSource([expression] { return expression; });
    }

    // The verdicts handed to callers, in order.
    std::function<void(bool)> Collect() {
        return [this](bool organic) { answers.push_back(organic); };
    }

    std::vector<Journal::Entry> Reports() const {
        std::vector<Journal::Entry> reports;
        for (const Journal::Entry& entry : journal.entries) {
            // The prefix takes in both report names, GoogleInstallReferrer and
            // GoogleInstallReferrerOrganicJudgement. Filtering on the tracker's name leaves out
            // the SDK's copy of each, so a report counts once.
            if (entry.who == "A" && entry.eventName.rfind("GoogleInstallReferrer", 0) == 0)
                reports.push_back(entry);
        }
        return reports;
    }

    RecordingTracker tracker{journal, "A"};
    double now = 1000;
    std::vector<bool> answers;
};

TEST_F(GoogleInstallPluginTest, ReferrerTextsAgainstExpressions) {
    struct Fields {
        std::string source, content, campaign, anId, medium;
    };
    struct Case {
        const char* referrer;
        Fields fields;
        bool malformed;          // a part names a field but has no "="
        bool packagedOrganic;    // the packaged expression's verdict
        bool googlePlayOrganic;  // utmSource == "google-play"
    };
    // Traced for the row with doubled signs: "utm_campaign==x=y" splits into utm_campaign, an
    // empty piece, x and y, and the second piece is the value, so the campaign is empty.
    // "utm_medium=a=b" gives a in the same way.
    const std::vector<Case> cases = {
        {"", {}, false, true, false},
        {"utm_source=google-play&utm_medium=organic",
         {"google-play", "", "", "", "organic"},
         false,
         true,
         true},
        {"utm_source=facebook&utm_medium=cpc&utm_campaign=spring_sale&utm_content=video1&anid="
         "admob",
         {"facebook", "video1", "spring_sale", "admob", "cpc"},
         false,
         false,
         false},
        // Values are taken as they stand, percent signs and all.
        {"utm_source=google%20ads&utm_campaign=summer%2Dsale%26more",
         {"google%20ads", "", "summer%2Dsale%26more", "", ""},
         false,
         false,
         false},
        // The whole text encoded: the parts name the fields but hold no "=".
        {"utm_source%3Dgoogle-play%26utm_medium%3Dorganic", {}, true, true, false},
        // Only the text between the first two "="; empty parts kept and skipped.
        {"utm_campaign==x=y&&utm_medium=a=b", {"", "", "", "", "a"}, false, true, false},
        // A key matches anywhere in a part: the first such part wins.
        {"utm_content=anid_banner&anid=ad1",
         {"", "anid_banner", "", "anid_banner", ""},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Expression 0 is the packaged one, 1 compares the source, and 2 fails while it is
        // evaluated.
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(std::string(c.referrer) + " / expression " + std::to_string(which));
            // Removes the verdict and the marks of the pass before, so the stored values checked
            // below were written by this pass.
            PlayerPrefs::DeleteAll();
            log.Clear();
            answers.clear();
            UseExpression(which == 0   ? PackagedExpression()
                          : which == 1 ? "utmSource == \"google-play\""
                                       : "os.getenv(\"HOME\") ~= nil");  // no os in the sandbox
            // A stored referrer spares the question to the host, which is why the answers can be
            // checked without running a frame.
            PlayerPrefs::SetString(GoogleInstallPlugin::INSTALL_REFERRER_KEY, c.referrer);
            GoogleInstallPlugin::Instance()->GetInstallStatus(Collect());

            // For expression 2 this is false whatever the row says: an expression that fails
            // counts as not organic.
            const bool expected =
                which == 0 ? c.packagedOrganic : which == 1 && c.googlePlayOrganic;
            ASSERT_EQ(answers, std::vector<bool>{expected});
            EXPECT_EQ(GoogleInstallPlugin::isOrganic(), expected);
            // The default of -1 tells a verdict that was not stored from a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt(GoogleInstallPlugin::IS_ORGANIC_KEY, -1), expected);
            const Fields& f = c.fields;
            // The log line puts names and values together without separators. The google-play row
            // reads "utmSource:google-playutmContentutmCampaignanIdutmMediumorganic".
            EXPECT_TRUE(log.Contains(LogLevel::Log, "utmSource:" + f.source + "utmContent" +
                                                        f.content + "utmCampaign" + f.campaign +
                                                        "anId" + f.anId + "utmMedium" + f.medium));
            EXPECT_TRUE(log.Contains(LogLevel::Log, expected ? "InstallReferrer===自然量"
                                                             : "InstallReferrer===非自然量"));
            EXPECT_EQ(log.Contains(LogLevel::Warning, "has no \"=\""), c.malformed);
            EXPECT_EQ(log.Contains(LogLevel::Error, "EvalExpression2Error=="), which == 2);
        }
    }
}

TEST_F(GoogleInstallPluginTest, AFreshInstallAsksTheHostAndReportsOnce) {
    // The referrer below names a campaign, so this expression has to come out false.
    UseExpression("utmCampaign == \"\"");
    android::DesktopHostSettings::SetReferrerOverride("utm_source=fb&utm_campaign=spring");
    auto* plugin = GoogleInstallPlugin::Instance();
    EXPECT_EQ(plugin->gameObject()->name(), "GoogleInstallPlugin");
    // Only one caller is kept while the host's answer is pending. The second request takes this
    // one's place, and the first callback is dropped without being called.
    plugin->GetInstallStatus([](bool) { ADD_FAILURE() << "a replaced caller was answered"; });
    plugin->GetInstallStatus(Collect());  // the one waiting caller
    EXPECT_TRUE(answers.empty());         // the host answers later
    // Time passes between the question and the frame that delivers the answer; the reported
    // seconds measure that wait.
    now += 2.5;
    Frames(1);

    ASSERT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(GoogleInstallPlugin::InstallReferrer(), "utm_source=fb&utm_campaign=spring");
    EXPECT_TRUE(log.Contains(
        LogLevel::Log, "GoogleInstallPlugin.getInstallReferrerutm_source=fb&utm_campaign=spring"));
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].eventName, "GoogleInstallReferrerOrganicJudgement");
    // 2.5 s rounds to the even neighbour.
    EXPECT_EQ(reports[0].parameters, (TrackParameters{{"seconds", "2"}, {"organic", "false"}}));
    EXPECT_EQ(reports[1].eventName, "GoogleInstallReferrer");
    EXPECT_EQ(reports[1].parameters,
              (TrackParameters{{"INSTALL_REFERRER_KEY", "utm_source=fb&utm_campaign=spring"}}));
    EXPECT_TRUE(GoogleInstallPlugin::IsHaveTrack());

    // Asked again, and in a later run that cannot reach the host: answered at once from the
    // stored referrer, and not reported again.
    plugin->GetInstallStatus(Collect());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // A new plugin object with the stored values left in place stands for a later run of the game.
    engine::GameObject::Destroy(plugin->gameObject());
    Frames(1);
    // With the class gone a question to the host would log an AndroidInit error, so the check at
    // the end proves that none was put.
    android::AndroidHost::RemoveClass(GoogleInstallPlugin::javaClassStr);
    // The new expression turns the answer to true, which shows that the verdict is worked out
    // again from the stored referrer and not read back from the stored verdict.
    UseExpression("true");
    GoogleInstallPlugin::Instance()->GetInstallStatus(Collect());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "AndroidInit"));
}

TEST_F(GoogleInstallPluginTest, JudgementSecondsRoundHalvesToEven) {
    UseExpression("true");
    // Ties go to the even number, so 0.5 gives 0 while 1.5 gives 2; 61.49 is no tie and goes to
    // the nearest.
    for (const auto& [elapsed, seconds] : std::vector<std::pair<double, std::string>>{
             {0.4, "0"}, {0.5, "0"}, {1.5, "2"}, {3.5, "4"}, {61.49, "61"}}) {
        // Without this the second pass would find a stored referrer, answer at once and report
        // nothing.
        PlayerPrefs::DeleteAll();
        journal.entries.clear();
        GoogleInstallPlugin::Instance()->GetInstallStatus(Collect());
        // The clock is not set back between passes, so only the difference between question and
        // answer can give the expected seconds.
        now += elapsed;
        Frames(1);
        auto reports = Reports();
        ASSERT_EQ(reports.size(), 2u) << elapsed;
        EXPECT_EQ(*reports[0].parameters->Find("seconds"), seconds) << elapsed;
        EXPECT_EQ(*reports[0].parameters->Find("organic"), "true");
    }
}

// A device whose app lacks the host plugin still answers the caller, so the cash layer's
// gate does not wait for ever; nothing is stored, so the next run asks again.
TEST_F(GoogleInstallPluginTest, AMissingHostPluginStillAnswers) {
    UseExpression("utmSource == \"\"");
    android::AndroidHost::RemoveClass(GoogleInstallPlugin::javaClassStr);
    // No frame is run here: when the host class cannot be found, the caller is answered within the
    // call, with a verdict on a referrer that has no fields.
    GoogleInstallPlugin::Instance()->GetInstallStatus(Collect());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GoogleInstallPlugin.AndroidInit Error:"));
    EXPECT_FALSE(GoogleInstallPlugin::HasInstallReferrer());
    EXPECT_TRUE(Reports().empty());
}

// The host accepts it as its state listener and its return to the foreground is logged.
TEST_F(GoogleInstallPluginTest, TheStateListenerLogsEachReturnToTheForeground) {
    android::AndroidJavaClass(android::DesktopHost::kApplication)
        .CallStatic("setStateListener", std::make_shared<ApplicationStateListener>());
    Frames(1);
    // Focus is lost first so that the next line is a real return to the foreground.
    scene.BroadcastApplicationFocus(false);
    scene.BroadcastApplicationFocus(true);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "ApplicationStateListener onForeground"));
}

}  // namespace
}  // namespace KozuGames::tracking
