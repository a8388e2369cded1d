/*
 * Tests how SystemInfo works out the locale, the device id and the operating system text. The
 * locale comes from an override if one is set, otherwise from environment variables in a fixed
 * order, with en_US as the last resort. The device id is derived from a machine id file, or
 * generated and stored in the data folder when no such file can be read. Results are cached, so
 * tests call ResetCache to force a fresh read.
 */
#include "Frameworks/KozuGames/android/SystemInfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../../BridgeFixture.h"
#include "Engine/Storage/FileUtil.h"

namespace KozuGames::android {
namespace {

class SystemInfoTest : public frameworks::testing::BridgeFixture {
  protected:
    // Sets the three locale variables for one test and puts them back afterwards.
    struct Environment {
        // Values are copied because the pointer from getenv may not survive a later setenv. An
        // empty optional marks a variable that was not set, as opposed to one set to an empty
        // text.
        Environment() {
            for (const char* name : kNames) {
                const char* value = ::getenv(name);
                saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            }
        }
        // Being a destructor, this also runs when a failed ASSERT leaves the test early.
        ~Environment() {
            for (const auto& [name, value] : saved) {
                if (value)
                    ::setenv(name, value->c_str(), 1);
                else
                    ::unsetenv(name);
            }
        }
        // Null removes the variable. Arguments are paired with kNames by index, so both must keep
        // the same order.
        void Set(const char* lcAll, const char* lcMessages, const char* lang) {
            const char* values[] = {lcAll, lcMessages, lang};
            for (int i = 0; i < 3; ++i) {
                if (values[i])
                    ::setenv(kNames[i], values[i], 1);
                else
                    ::unsetenv(kNames[i]);
            }
        }
        static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    };
};

TEST_F(SystemInfoTest, LocaleTextFollowsOverrideThenEnvironment) {
    Environment environment;
    // The encoding after the dot is dropped, leaving "zh_TW"; the region TW then selects
    // Traditional Chinese.
    environment.Set(nullptr, nullptr, "zh_TW.UTF-8");
    EXPECT_EQ(SystemInfo::localeText(), "zh_TW");
    EXPECT_EQ(SystemInfo::countryCode(), "TW");
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::ChineseTraditional);
    // Besides skipping "C", this shows that a modifier such as "@euro" is cut off.
    environment.Set("C", "fr_FR@euro", "zh_TW.UTF-8");
    EXPECT_EQ(SystemInfo::localeText(), "fr_FR") << "C is no language; LC_MESSAGES is next";
    environment.Set("ar_SA.UTF-8", "fr_FR", "zh_TW");
    EXPECT_EQ(SystemInfo::localeText(), "ar_SA");
    // "POSIX" names no language either, and with nothing else set the default applies.
    environment.Set(nullptr, nullptr, "POSIX");
    EXPECT_EQ(SystemInfo::localeText(), "en_US");
    SystemInfo::SetLocaleOverride("th_TH");
    EXPECT_EQ(SystemInfo::localeText(), "th_TH");
    EXPECT_EQ(SystemInfo::languageCode(), "th");
}

TEST_F(SystemInfoTest, LanguagesOfLocaleTexts) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Both separators and any letter case are accepted. For Chinese a script tag or the region
    // decides the variant, and bare "zh" stays general. "in" is the older code for Indonesian, and
    // "fil" must not be shortened to a two-letter code.
    for (const Case& c : std::vector<Case>{{"zh_CN", SystemLanguage::ChineseSimplified},
                                           {"zh-Hans-SG", SystemLanguage::ChineseSimplified},
                                           {"zh_HK", SystemLanguage::ChineseTraditional},
                                           {"zh-Hant", SystemLanguage::ChineseTraditional},
                                           {"zh", SystemLanguage::Chinese},
                                           {"EN_gb", SystemLanguage::English},
                                           {"in_ID", SystemLanguage::Indonesian},
                                           {"pt_BR", SystemLanguage::Portuguese},
                                           {"fil_PH", SystemLanguage::Unknown},
                                           {"", SystemLanguage::Unknown}}) {
        EXPECT_EQ(SystemInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
    // A region may be numeric and is returned as written; a locale without one gives an empty
    // country.
    SystemInfo::SetLocaleOverride("es_419");
    EXPECT_EQ(SystemInfo::countryCode(), "419");
    SystemInfo::SetLocaleOverride("de");
    EXPECT_EQ(SystemInfo::countryCode(), "");
}

TEST_F(SystemInfoTest, DeviceIdsAreStableHashesOfTheMachineId) {
    const auto machineId = dir / "machine-id";
    ASSERT_TRUE(
        engine::FileUtil::WriteAllTextAtomic(machineId, "0123456789abcdef0123456789abcdef\n"));
    // Sources are tried in order, so the missing first path must not stop the search.
    SystemInfo::SetMachineIdSources({dir / "missing", machineId});
    const std::string udid = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(udid.size(), 32u);
    EXPECT_EQ(udid.find("0123456789abcdef"), std::string::npos) << "the machine id stays private";
    EXPECT_NE(SystemInfo::DeriveDeviceId("other", 32), udid);
    // Forces the id to be computed again, which shows that it depends on the file and not on the
    // cache.
    SystemInfo::ResetCache();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), udid);
    // The generated id file must not appear when a machine id was found.
    EXPECT_FALSE(engine::FileUtil::Exists(dir / "data" / "device-id"));
}

TEST_F(SystemInfoTest, WithoutAMachineIdAGeneratedIdIsKeptInTheDataFolder) {
    SystemInfo::SetMachineIdSources({dir / "missing"});
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(engine::FileUtil::Exists(dir / "data" / "device-id"));
    SystemInfo::ResetCache();  // a new run
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);

    ASSERT_TRUE(engine::FileUtil::WriteAllTextAtomic(dir / "data" / "device-id", "garbage"));
    // Without this the cached id would be returned and the damaged file never read.
    SystemInfo::ResetCache();
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first) << "a damaged file is replaced";
}

TEST_F(SystemInfoTest, OperatingSystemTextNamesTheKernel) {
    const std::string os = SystemInfo::operatingSystem();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    EXPECT_NE(os.find(SystemInfo::osRelease()), std::string::npos);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
}

}  // namespace
}  // namespace KozuGames::android
