/*
 * Checks that paths saved through BuildConfig's static methods land in one JSON text file and can
 * be read back from it. The tests save and load through the class, then compare the raw file text,
 * so key names and their order count as well. Default serialisation of IosUpdateConfig and the
 * capitalising helper are covered at the end.
 */
#include "Frameworks/BuildTools/Config/BuildConfig.h"

#include <gtest/gtest.h>

#include "../../BridgeFixture.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/FileUtil.h"
#include "Frameworks/BuildTools/Config/IosUpdateConfig.h"
#include "Frameworks/BuildTools/Config/Utils.h"

namespace BuildTools {
namespace {

class BuildConfigTest : public frameworks::testing::BridgeFixture {};

TEST_F(BuildConfigTest, PathsAreKeptBesideTheDataFolder) {
    EXPECT_EQ(BuildConfig::FilePath(), dir.path() / "KZHDBuildConfig.txt");
    // This read has to come before the Exists check: it finds nothing saved, yet the file is there
    // afterwards.
    EXPECT_EQ(BuildConfig::GetSaveBuildConfig(), std::nullopt);
    EXPECT_TRUE(engine::FileUtil::Exists(BuildConfig::FilePath())) << "created empty";
    EXPECT_EQ(BuildConfig::GetGradlePath(), "");

    BuildConfig::SaveAdSubmodulePath("/src/ads");
    BuildConfig::SaveGradlePath("/opt/gradle");
    EXPECT_EQ(BuildConfig::GetAdSubmodulePath(), "/src/ads");
    EXPECT_EQ(BuildConfig::GetGradlePath(), "/opt/gradle");
    // The second save must keep the path written by the first.
    EXPECT_EQ(*engine::FileUtil::ReadAllText(BuildConfig::FilePath()),
              R"({"adSubModulePath":"/src/ads","gradlePath":"/opt/gradle"})");
}

TEST_F(BuildConfigTest, AnUnreadableFileLogsAndReadsAsNone) {
    // The object has no closing brace, so parsing fails.
    ASSERT_TRUE(
        engine::FileUtil::WriteAllTextAtomic(BuildConfig::FilePath(), "{\"gradlePath\": 3"));
    EXPECT_EQ(BuildConfig::GetSaveBuildConfig(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ""));
    BuildConfig::SaveGradlePath("/g");  // starts a new record
    EXPECT_EQ(BuildConfig::GetGradlePath(), "/g");
}

TEST_F(BuildConfigTest, SmallRecordsAndCapitialize) {
    const IosUpdateConfig update;
    EXPECT_EQ(engine::Json::ToJson(update),
              R"({"updateOn":false,"newVersion":"0.0","updateTitle":"更新版本","updateDesc":)"
              R"("发现新版本，是否更新?","forceUpdate":false,"updateURL":""})");
    EXPECT_EQ(Utils::Capitialize("gradle"), "Gradle");
    EXPECT_EQ(Utils::Capitialize(""), "");
}

}  // namespace
}  // namespace BuildTools
