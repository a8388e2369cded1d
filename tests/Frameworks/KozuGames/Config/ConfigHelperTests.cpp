// Reads of the packaged document through GameConfigHelper, and its event registration.
#include <gtest/gtest.h>

#include "Engine/Resources/Resources.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Config/RedPacketGameConfig.h"

namespace KozuGames::Config {
namespace {

// The helper, the placeholders and the resources all keep static state, so the destructor clears
// the three of them to keep one test's document and values out of the next.
class ConfigHelperTest : public ::testing::Test {
  protected:
    ~ConfigHelperTest() override {
        GameConfigHelper::Reset();
        ConfigPlaceholders::Clear();
        engine::Resources::Reset();
    }
    static void Package(const std::string& text) {
        // The helper caches the text after its first read; without this reset a second Package()
        // in the same test would still be answered from the earlier document.
        GameConfigHelper::Reset();
        engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath, text);
    }
};

TEST_F(ConfigHelperTest, LocalReadsTakeTheFirstConfigurationAndItsFirstAdNetwork) {
    Package(R"({"configs":[
        {"userLabel":"First","adConfigs":[{"adID":"max","rewardID":"${backend}-rv"},{"adID":"debug"}]},
        {"userLabel":"Second"}]})");
    ConfigPlaceholders::Set("backend", "sim");
    const std::optional<std::string> first = GameConfigHelper::GetLocalConfig();
    ASSERT_TRUE(first);
    // A match at position 0 shows that the text begins with the first configuration's own brace,
    // without the enclosing "configs" list.
    EXPECT_EQ(first->find(R"({"userLabel":"First","adConfigs":[{"adID":"max")"), 0u) << *first;
    const std::optional<AdConfig> ad = GameConfigHelper::GetLocalAdConfig();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->adID, "max");
    EXPECT_EQ(ad->rewardID, "sim-rv");
    // The document does not mention this field, so the value is the record's default.
    EXPECT_TRUE(ad->enableReenterAd);
}

// An address kept across runs goes back to its placeholder, so it follows a backend that
// listens on another port next time; the longest known value wins.
TEST_F(ConfigHelperTest, UnapplyTurnsAKnownLeadingValueBackIntoItsPlaceholder) {
    ConfigPlaceholders::Set("backend", "http://127.0.0.1:4100");
    // This value is a prefix of the backend's, so an address on port 4100 matches both and the
    // longer one has to be chosen.
    ConfigPlaceholders::Set("host", "http://127.0.0.1");
    EXPECT_EQ(ConfigPlaceholders::Unapply("http://127.0.0.1:4100/track"), "${backend}/track");
    EXPECT_EQ(ConfigPlaceholders::Unapply("http://127.0.0.1:9/x"), "${host}:9/x");
    EXPECT_EQ(ConfigPlaceholders::Unapply("https://example.org/ocean"),
              "https://example.org/ocean");
    // Setting a name again replaces its value, so the round trip below has to work with the new
    // port.
    ConfigPlaceholders::Set("backend", "http://127.0.0.1:4200");
    EXPECT_EQ(ConfigPlaceholders::Apply(ConfigPlaceholders::Unapply("http://127.0.0.1:4200/track")),
              "http://127.0.0.1:4200/track");
}

TEST_F(ConfigHelperTest, LocalReadsGiveNothingOnAnyError) {
    const char* broken[] = {
        "",                                                 // empty resource
        "{not json",                                        // unreadable
        R"({"configs":[]})",                                // no configuration
        R"({"configs":[{"userLabel":"A"}]})",               // no ad list
        R"({"configs":[{"adConfigs":[]}]})",                // empty ad list
        R"({"configs":[{"adConfigs":[{"debug":"on"}]}]})",  // wrong type
        R"({"configs":[{"adConfigs":[7]}]})",               // no record
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Package(text);
        EXPECT_FALSE(GameConfigHelper::GetLocalAdConfig());
    }
    // The read of a whole configuration is checked with unparsable text, because several documents
    // above do hold a first configuration and go wrong only at its ads.
    Package("{not json");
    EXPECT_FALSE(GameConfigHelper::GetLocalConfig());
    GameConfigHelper::Reset();
    engine::Resources::Reset();
    engine::Resources::SetRoot(NUMBER_TESTDATA_DIR "/assets");  // has no GameConfig
    EXPECT_EQ(GameConfigHelper::GetLocalAdConfigJson(), "");
    EXPECT_FALSE(GameConfigHelper::GetLocalConfig());
    // The root was moved for the reads above, so it goes back to the real assets.
    engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
}

TEST_F(ConfigHelperTest, TheLocalTextIsReadOnceAndCached) {
    Package(R"({"configs":[{"userLabel":"Once"}]})");
    const std::string text = GameConfigHelper::GetLocalAdConfigJson();
    // Registers a new text without Reset(), so the next read has to come from the cache and not
    // from the resource.
    engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath, "changed");
    EXPECT_EQ(GameConfigHelper::GetLocalAdConfigJson(), text);
}

TEST_F(ConfigHelperTest, EventsRunInOrderAndEmptyActionsAreIgnored) {
    std::vector<std::string> seen;
    // An empty action is registered first: if it were called or ended the walk, the two actions
    // after it would not both be seen.
    GameConfigHelper::SetonConfigLoadedEvent({});
    GameConfigHelper::SetonConfigLoadedEvent(
        [&](std::shared_ptr<IGameConfig> c) { seen.push_back("1 " + c->getUserLabel()); });
    GameConfigHelper::SetonConfigLoadedEvent(
        [&](std::shared_ptr<IGameConfig>) { seen.push_back("2"); });
    GameConfigHelper::SetonRemoteConfigLoadedEvent(
        [&](std::shared_ptr<IGameConfig>) { seen.push_back("remote"); });
    auto config = std::make_shared<DefaultGameConfig>();
    GameConfigHelper::RaiseConfigLoaded(config);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 UserA", "2"}));
    GameConfigHelper::RaiseRemoteConfigLoaded(config);
    EXPECT_EQ(seen.back(), "remote");

    // Raising the events does not publish a configuration; IsRemoteConfigLoaded() turns true only
    // after SetGameConfig().
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    GameConfigHelper::SetGameConfig(config);
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IGameConfig>(), config);
    // The stored record is a DefaultGameConfig. It can be fetched through its interface, but
    // asking for a type it is not gives null.
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<RedPacketGameConfig>(), nullptr);
}

}  // namespace
}  // namespace KozuGames::Config
