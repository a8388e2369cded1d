// The loader's start-up timeline against a loopback server, driven by the frame loop at a
// fixed frame time.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../../Engine/Net/HostileServer.h"
#include "ConfigTestServer.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigEnvironment.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/RedPacketGameConfig.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace KozuGames::Config {
namespace {

using Loader = ConfigManager<RedPacketGameConfig>;

// Takes one configuration or several joined by commas. The document switches the outside loader
// off, so a test that wants it asked has to write its own document.
std::string Document(const std::string& configs) {
    return R"({"configs":[)" + configs + R"(],"enableConfigLoader":false})";
}
// The label is pasted in without escaping, so it must be plain text. The interval serves as a
// marker of origin: 7 in the packaged copy and 9 in a served document show which one the loader is
// using.
std::string Labelled(const std::string& label, int ratio, int adLoadInterval = 4) {
    return R"({"userLabel":")" + label + R"(","labelRatio":)" + std::to_string(ratio) +
           R"(,"adLoadInterval":)" + std::to_string(adLoadInterval) + "}";
}

// An empty behaviour, there to give Init() a component in the scene as its host.
class Host : public engine::MonoBehaviour {};

// Records every event of the loader and of GameConfigHelper in the order they came.
class LoaderTest : public test::ConfigSceneFixture {
  protected:
    LoaderTest() {
        // A user label left in the preferences would decide which configuration is chosen, so each
        // test starts with none.
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath,
                                        Document(Labelled("Local", 100, 7)));
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        // These two handlers belong to the helper and not to the loader, so they still report
        // after a test calls Loader::ResetInstance() and starts again.
        GameConfigHelper::SetonConfigLoadedEvent([this](std::shared_ptr<IGameConfig> c) {
            events.push_back("helper loaded " + c->getUserLabel());
        });
        GameConfigHelper::SetonRemoteConfigLoadedEvent([this](std::shared_ptr<IGameConfig> c) {
            events.push_back("helper remote " + c->getUserLabel());
        });
    }
    ~LoaderTest() override {
        // The loader goes first: its handlers point into this fixture, and an attempt still under
        // way would otherwise find the helper and resources already cleared.
        Loader::ResetInstance();
        GameConfigHelper::Reset();
        ConfigPlaceholders::Clear();
        engine::Resources::Reset();
        engine::PlayerPrefs::DeleteAll();
    }

    void Start(ThirdPartyConfigLoader* outside = nullptr) { Start(server.Url(), outside); }
    // Ties each handler to an entry in events. Handlers a test adds before calling this run ahead
    // of the ones passed here.
    void Start(const std::string& url, ThirdPartyConfigLoader* outside = nullptr) {
        Loader::Instance()->Init(
            host, url,
            [this](std::shared_ptr<RedPacketGameConfig> c) {
                events.push_back("loaded " + c->userLabel);
                // Sampled inside the handler, because once the remote event has followed, the flag
                // no longer tells which came first.
                remoteDuringLoaded = GameConfigHelper::IsRemoteConfigLoaded();
            },
            [this] { events.push_back("failed"); }, outside,
            [this](std::shared_ptr<RedPacketGameConfig> c) {
                events.push_back("remote " + c->userLabel);
            });
    }

    test::ConfigServer server;
    Host* host = nullptr;
    std::vector<std::string> events;
    // Starts as true, so a check for false also fails when the loaded handler did not run at all.
    bool remoteDuringLoaded = true;
};

using Events = std::vector<std::string>;

TEST_F(LoaderTest, FirstDownloadRaisesBothEventsInOrderAndDownloadsOnce) {
    server.Serve(Document(Labelled("UserA", 100)));
    Start();
    Seconds(10);

    EXPECT_EQ(events, (Events{"loaded UserA", "helper loaded UserA", "remote UserA",
                              "helper remote UserA"}));
    EXPECT_FALSE(remoteDuringLoaded) << "the remote configuration is published after the loaded "
                                        "handlers";
    // Ten seconds leave room for many one-second retries, so a single hit shows that success ends
    // the asking.
    EXPECT_EQ(server.hits(), 1);
    ASSERT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<RedPacketGameConfig>(),
              Loader::Instance()->GetConfig());
    EXPECT_EQ(GameConfigHelper::GetConfig<RedPacketGameConfig>()->userLabel, "UserA");
    // The chosen label is stored, so that a later start can pick the same configuration without a
    // draw.
    EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserA");
    EXPECT_EQ(server.LastParam("version"), android::SystemInfo::applicationVersion());
    // Checks that the time is sent in milliseconds: a current Unix time in seconds has ten digits
    // and would fall far short of this thirteen-digit bound.
    EXPECT_GT(std::stoll(server.LastParam("t")), 1'600'000'000'000LL);
}

TEST_F(LoaderTest, FailedDownloadRunsOnTheLocalCopyAndRetriesEverySecondUntilTheServerAnswers) {
    server.Fail();
    Start();
    Seconds(1);
    EXPECT_EQ(events, (Events{"loaded Local", "helper loaded Local"}));
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    // The interval of 7 marks the packaged copy.
    EXPECT_EQ(Loader::Instance()->GetConfig()->adLoadInterval, 7);

    const int hitsBefore = server.hits();
    Seconds(20);
    const int retries = server.hits() - hitsBefore;
    EXPECT_GE(retries, 15);  // one second apart, plus the frames of each attempt
    EXPECT_LE(retries, 20);
    EXPECT_EQ(events.size(), 2u) << "a failed retry changes nothing";
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());

    server.Serve(Document(Labelled("Remote", 100, 9)));
    // Retries come about a second apart, so two seconds are enough to include one that meets the
    // answering server.
    Seconds(2);
    // The loaded pair is not raised a second time: the game already runs on the local copy, so the
    // late download adds only the remote pair.
    EXPECT_EQ(events, (Events{"loaded Local", "helper loaded Local", "remote Remote",
                              "helper remote Remote"}));
    ASSERT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<RedPacketGameConfig>()->adLoadInterval, 9);
    // The late download also replaces the loader's own configuration, not just the one the helper
    // publishes.
    EXPECT_EQ(Loader::Instance()->GetConfig()->userLabel, "Remote");

    const int hitsAfterSuccess = server.hits();
    Seconds(5);
    EXPECT_EQ(server.hits(), hitsAfterSuccess);
}

TEST_F(LoaderTest, NoDownloadAndAnEmptyLocalCopyFailEveryFiveSecondsUntilTheServerAnswers) {
    // With an empty packaged text and a failing server there is nothing to start on, so each round
    // ends in the failed event and a new round follows five seconds later.
    engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath, "");
    server.Fail();
    engine::LogCapture log;
    Start();
    Seconds(21);
    EXPECT_EQ(events, Events(5, "failed"));  // at 0, ~5, ~10, ~15, ~20 s
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "load config fail!"));
    EXPECT_FALSE(Loader::Instance()->isConfigLoaded());
    EXPECT_FALSE(Loader::Instance()->HasConfig());

    server.Serve(Document(Labelled("UserA", 100)));
    // The next round is due at about 25 s and the clock stands at 21 s, so six seconds cover it.
    Seconds(6);
    // Five earlier failures plus the four events of a successful start; a sixth failure would make
    // the count wrong.
    EXPECT_EQ(events.size(), 9u);
    EXPECT_EQ(
        Events(events.begin() + 5, events.end()),
        (Events{"loaded UserA", "helper loaded UserA", "remote UserA", "helper remote UserA"}));
}

// What a server may answer with a 200 that is no configuration: each is taken as a failed
// download, so the game starts on the packaged copy and keeps asking.
TEST_F(LoaderTest, ADownloadThatIsNoConfigurationDocumentFallsBackToThePackagedCopy) {
    const std::vector<std::string> answers = {
        R"({"configs":[{"userLabel":"A"})",         // not JSON
        R"({"configs":[{"labelRatio":"fifty"}]})",  // wrong field type
        R"({"configs":{"userLabel":"A"}})",         // configs is no list
        R"([1,2,3])",                               // no object
        R"({"configs":[]})",                        // nothing to choose
        "<!DOCTYPE html><html><body>Sign in</body></html>",
        std::string(200000, '['),  // would overflow the stack when copied
        R"({"configs":[)" + std::string(2u << 20, ' ') + "]}",  // over the size cap
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer.substr(0, 60));
        // A fresh loader for each answer, so that each one is met as the first download and not as
        // a retry.
        Loader::ResetInstance();
        events.clear();
        const int hitsBefore = server.hits();
        server.Serve(answer);
        engine::LogCapture log;
        Start();
        // Room for the first request and the retries at about one-second steps, of which at least
        // one has to come.
        Seconds(3.05);
        EXPECT_EQ(events, (Events{"loaded Local", "helper loaded Local"}));
        // An unreadable download does not end loading, whereas an unreadable packaged document
        // does, as the next test shows.
        EXPECT_FALSE(Loader::Instance()->hasGivenUp());
        EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
        EXPECT_GE(server.hits() - hitsBefore, 2) << "it keeps asking";
        // Two of the answers hold 200,000 and more than 2,097,152 characters, so a log line
        // quoting either in full would be far over the limit.
        for (const engine::LogLine& line : log.Lines())
            EXPECT_LT(line.text.size(), 1000u) << "no answer is logged whole";
    }
}

TEST_F(LoaderTest, APackagedDocumentThatDoesNotReadEndsLoadingWithTheFailureEvent) {
    // This text is present but offers no configuration. Unlike the empty text, which is tried
    // again every five seconds, it ends loading for good.
    engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath, R"({"configs":[]})");
    server.Fail();
    engine::LogCapture log;
    Start();
    Seconds(12);
    EXPECT_EQ(events, Events{"failed"});
    // Twelve seconds would have held further rounds at about 5 and 10 s, so one hit shows that
    // none took place.
    EXPECT_EQ(server.hits(), 1);
    EXPECT_TRUE(Loader::Instance()->hasGivenUp());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Config document unreadable"));
}

// Servers that never finish their answer: the loader gives up on the download after a few
// seconds of game time, whatever the wall clock says, and starts on the packaged copy.
TEST_F(LoaderTest, AServerThatNeverFinishesAnsweringLeavesThePackagedCopyWithinSeconds) {
    using Mode = engine::test::HostileServer::Mode;
    for (Mode mode : {Mode::Hang, Mode::Trickle, Mode::Endless}) {
        SCOPED_TRACE(engine::test::HostileServer::Name(mode));
        Loader::ResetInstance();
        events.clear();
        engine::test::HostileServer hostile(mode);
        Start(hostile.Base() + "/config/GameConfig?version={0}&t={1}");
        int frames = 0;
        // Stops at the first event, and after 200 frames at the latest, so a loader that does not
        // give up fails the checks below instead of hanging the test.
        while (events.empty() && frames < 200) {
            Frames(1, kFrameSeconds);
            // Each frame advances game time by kFrameSeconds, while this short pause gives the
            // server's side some real time to act.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++frames;
        }
        EXPECT_EQ(events, (Events{"loaded Local", "helper loaded Local"}));
        // Measured in frames times the fixed frame time, so a slow machine does not change the
        // result.
        EXPECT_LE(frames * kFrameSeconds, 5.0) << "game seconds before the board could show";
        EXPECT_GE(hostile.connections(), 1);
        engine::HttpClient::CloseMain();  // before the server goes
    }
}

TEST_F(LoaderTest, AStoredLabelChoosesItsConfigurationWithoutADraw) {
    engine::PlayerPrefs::SetString("userLabel", "UserB");
    // UserB has ratio 0 and UserA 100, so a draw would give UserA whatever number came up; only
    // the stored label can lead to UserB.
    server.Serve(Document(Labelled("UserA", 100) + "," + Labelled("UserB", 0)));
    Start();
    Seconds(1);
    EXPECT_EQ(events.front(), "loaded UserB");
    EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserB");
}

TEST_F(LoaderTest, AnUnknownStoredLabelIsReplacedByTheDrawnOne) {
    engine::PlayerPrefs::SetString("userLabel", "Gone");
    // The ratios make the draw certain: the running sums are 0 and 100, and a draw from 0 to 99 is
    // below only the second, so UserB replaces the stored label.
    server.Serve(Document(Labelled("UserA", 0) + "," + Labelled("UserB", 100)));
    Start();
    Seconds(1);
    EXPECT_EQ(events.front(), "loaded UserB");
    EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserB");
}

TEST_F(LoaderTest, AThrowingLoadedHandlerIsLoggedAndTheRemoteEventStillComes) {
    server.Serve(Document(Labelled("UserA", 100)));
    // Added before Start(), which puts it ahead of the recording handlers in the walk.
    Loader::Instance()->AddConfigLoadedHandler(
        [](std::shared_ptr<RedPacketGameConfig>) { throw std::runtime_error("handler broke"); });
    engine::LogCapture log;
    Start();
    Seconds(1);
    // The throwing handler was added first, so the loaded walk ends before the others.
    EXPECT_EQ(events, (Events{"remote UserA", "helper remote UserA"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler broke"));
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
}

TEST_F(LoaderTest, PlaceholdersAreFilledInTheAddressAndTheDocument) {
    ConfigPlaceholders::Set("backend", server.Base());
    server.Serve(Document(
        R"({"userLabel":"UserA","redPacketConfig":{"redPacketServerUrl":["${backend}","${other}"]}})"));
    // The address holds no literal host, so the single hit below shows that its placeholder was
    // filled in before the request. In the document, "${other}" has no value set and has to come
    // through unchanged.
    Loader::Instance()->Init(host, "${backend}/config/GameConfig?version={0}&t={1}",
                             [](std::shared_ptr<RedPacketGameConfig>) {});
    Seconds(1);
    ASSERT_EQ(server.hits(), 1);
    EXPECT_EQ(Loader::Instance()->GetConfig()->redPacketConfig.redPacketServerUrl,
              (std::vector<std::string>{server.Base(), "${other}"}));
}

TEST_F(LoaderTest, WithoutABackendEveryDownloadFailsAndThePackagedCopyServes) {
    // No value is set for "${backend}", so the address cannot be resolved. The loader treats this
    // like a failed download and starts on the packaged copy.
    Loader::Instance()->Init(
        host, "${backend}/config/GameConfig?version={0}&t={1}",
        [this](std::shared_ptr<RedPacketGameConfig> c) {
            events.push_back("loaded " + c->userLabel);
        },
        [this] { events.push_back("failed"); });
    // No address to ask: no request is even queued, so every run fails at the same frame.
    EXPECT_EQ(engine::HttpClient::Main().activeCount(), 0u);
    Seconds(3);
    EXPECT_EQ(events, (Events{"loaded Local", "helper loaded Local"}));
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_FALSE(Loader::Instance()->isRemoteLoaded());

    // Dropping the loader mid-attempt stops the attempt too.
    Loader::ResetInstance();
    Seconds(3);
    // Three more seconds after the loader was dropped add nothing to the two events it had raised.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LoaderTest, VersionSourceDyPutsTheSettingsVersionIntoTheAddress) {
    BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    ASSERT_NE(appConfig, nullptr);
    appConfig->version = "7.3.1";
    appConfig->versionSource = "dy";
    server.Serve(Document(Labelled("UserA", 100)));
    Start();
    Seconds(1);
    // The instance is shared, so it is dropped once the request has gone out, before the edited
    // version can reach another test.
    BuildTools::AppConfig::ResetInstance();
    EXPECT_EQ(server.LastParam("version"), "7.3.1");
    // Keeps the check above meaningful: if the application's own version were also 7.3.1, the two
    // sources could not be told apart.
    EXPECT_NE(android::SystemInfo::applicationVersion(), "7.3.1");
}

// Serves a fixed replacement document after one frame of "fetching".
class ReplacingLoader : public ThirdPartyConfigLoader {
  public:
    explicit ReplacingLoader(std::string replacement) : replacement_(std::move(replacement)) {}
    std::string getConfig() override { return replacement_; }
    // Notes what the loader passed in and ends after one frame. The replacement is not a result of
    // this routine; it is read through getConfig().
    engine::Routine loadConfig(std::string defaultConfig, float timeoutSeconds) override {
        seenDefault = std::move(defaultConfig);
        seenTimeout = timeoutSeconds;
        co_await engine::NextFrame();
    }
    std::string seenDefault;
    float seenTimeout = 0;

  private:
    std::string replacement_;
};

TEST_F(LoaderTest, AnOutsideLoaderReplacesTheDocumentOnlyWithAReadableNonEmptyOne) {
    // Written out by hand because Document() switches the outside loader off, while this test
    // needs it enabled and with a timeout of 2.
    const std::string served =
        R"({"configs":[{"userLabel":"Served"}],"enableConfigLoader":true,"configLoaderTimeout":2})";
    const struct {
        std::string replacement;
        std::string expectedLabel;
    } cases[] = {
        {Document(Labelled("Outside", 100)), "Outside"},
        {"not json", "Served"},
        {R"({"configs":[]})", "Served"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        Loader::ResetInstance();
        events.clear();
        server.Serve(served);
        ReplacingLoader outside(c.replacement);
        Start(&outside);
        Seconds(1);
        // The outside loader is given the downloaded text exactly as served.
        EXPECT_EQ(outside.seenDefault, served);
        EXPECT_FLOAT_EQ(outside.seenTimeout, 2);
        ASSERT_FALSE(events.empty());
        // A replacement that cannot be parsed or holds no configuration is dropped, and the served
        // document stays in use.
        EXPECT_EQ(events.front(), "loaded " + c.expectedLabel);
        Loader::ResetInstance();  // before `outside` goes
    }
}

TEST_F(LoaderTest, ADisabledOutsideLoaderIsNotAsked) {
    server.Serve(Document(Labelled("Served", 100)));
    ReplacingLoader outside(Document(Labelled("Outside", 100)));
    Start(&outside);
    Seconds(1);
    EXPECT_EQ(events.front(), "loaded Served");
    // loadConfig() would have stored the document here, so an empty string shows that it was not
    // run.
    EXPECT_TRUE(outside.seenDefault.empty());
    Loader::ResetInstance();
}

TEST(ConfigManagerTest, GetConfigBeforeAnyDocumentGivesAFreshDefaultRecordEachTime) {
    auto first = ConfigManager<DefaultGameConfig>::Instance()->GetConfig();
    auto second = ConfigManager<DefaultGameConfig>::Instance()->GetConfig();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->userLabel, "UserA");
    // Changes a record that was handed out; the next GetConfig() must still show the default
    // label, so the caller's copy is not shared.
    first->userLabel = "changed";
    EXPECT_EQ(ConfigManager<DefaultGameConfig>::Instance()->GetConfig()->userLabel, "UserA");
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<DefaultGameConfig>(), nullptr);
}

TEST(ConfigManagerTest, DownloadAddressPutsVersionAndTimeIntoTheirSlots) {
    // {0} takes the version at both places where it appears, and {1} the time.
    EXPECT_EQ(ConfigManagerBase::FormatDownloadUrl("http://h/c?v={0}&t={1}&again={0}", "2.1",
                                                   1700000000123),
              "http://h/c?v=2.1&t=1700000000123&again=2.1");
    // A slot with an unknown number and one without its closing brace are both left as they stand.
    EXPECT_EQ(ConfigManagerBase::FormatDownloadUrl("http://h/{2}{0", "2.1", 5), "http://h/{2}{0");
}

// The draw: a uniform 0..99 against the running sum of the ratios, in document order.
TEST(GameConfigGroupTest, RatioDrawsFollowTheRunningSumAndFallBackToTheFirst) {
    // Worked cases: with {30, 70} the sums are 30 and 100, so draw 29 picks index 0 and draw 30
    // index 1. With {30, 30} the sum ends at 60, so draw 75 falls back to 0. With {50, 50, 50} the
    // sum is 100 after two entries, so index 2 is out of reach. With {-20, 60} the sums are -20
    // and 40, so draws 0 to 39 pick index 1 and the rest fall back to 0.
    const struct {
        std::vector<int> ratios;
        // Index chosen for a draw r: the first whose running sum exceeds r, else 0.
    } cases[] = {{{30, 70}}, {{30, 30}}, {{0, 100}}, {{100}}, {{50, 50, 50}}, {{-20, 60}}};
    for (const auto& c : cases) {
        GameConfigGroup<DefaultGameConfig> group;
        for (size_t i = 0; i < c.ratios.size(); ++i) {
            group.configs.emplace_back();
            group.configs.back().userLabel = "C" + std::to_string(i);
            group.configs.back().labelRatio = c.ratios[i];
        }
        std::vector<bool> drawSeen(100, false);
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            engine::Random::InitState(seed);
            // Copies the freshly seeded shared generator, so the coming draw can be read without
            // using it up. This works only while the group makes the same Range(0, 100) call as
            // its first use of the generator.
            engine::Random::Generator peek = engine::Random::Shared();
            const int draw = peek.Range(0, 100);
            drawSeen[draw] = true;
            size_t expected = 0;
            int sum = 0;
            for (size_t i = 0; i < c.ratios.size(); ++i) {
                sum += c.ratios[i];
                if (draw < sum) {
                    expected = i;
                    break;
                }
            }
            // The empty label matches none of "C0", "C1" and so on, which forces the draw.
            const DefaultGameConfig* chosen = group.GetConfigByLabel("");
            ASSERT_EQ(chosen, &group.configs[expected]) << "draw " << draw;
        }
        // Confirms that the seeds produced each of the 100 possible draws, so the boundaries of
        // every ratio list were exercised.
        EXPECT_EQ(std::count(drawSeen.begin(), drawSeen.end(), true), 100);
    }
}

TEST(GameConfigGroupTest, TheDrawIsUniformOverHundredPoints) {
    GameConfigGroup<DefaultGameConfig> group;
    group.configs.resize(2);
    group.configs[0].labelRatio = 30;
    group.configs[1].labelRatio = 70;
    // The fixed seed gives the same sequence on each run, so the count below does not vary from
    // run to run.
    engine::Random::InitState(42);
    int first = 0;
    for (int i = 0; i < 10000; ++i)
        first += group.GetConfigByLabel("none") == &group.configs[0];
    // 30 points out of 100 over 10,000 draws give 3000 on average. The standard deviation is about
    // 46, so a margin of 300 is wide for a uniform draw yet still catches a skewed one.
    EXPECT_NEAR(first, 3000, 300);
}

TEST(GameConfigGroupTest, LabelMatchIsExactAndAnEmptyGroupChoosesNothing) {
    GameConfigGroup<DefaultGameConfig> group;
    // Without any configuration there is no first one to fall back to, so the result is null.
    EXPECT_EQ(group.GetConfigByLabel("UserA"), nullptr);
    group.configs.resize(2);
    group.configs[0].userLabel = "UserA";
    group.configs[1].userLabel = "usera";
    // The first entry also takes every draw, so ignoring case or falling through to the draw would
    // both give index 0 for "usera"; only an exact match gives index 1.
    group.configs[0].labelRatio = 100;
    EXPECT_EQ(group.GetConfigByLabel("usera"), &group.configs[1]);
    EXPECT_EQ(group.GetConfigByLabel("UserA"), &group.configs[0]);
}

}  // namespace
}  // namespace KozuGames::Config
