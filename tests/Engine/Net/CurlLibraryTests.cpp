/*
 * Checks how GNUTLS_NO_IMPLICIT_INIT is handled around loading curl. A value the engine adds shows
 * in its own process but not in the environment meant for children, while one that was set
 * beforehand is kept and passed on. The cases change the real process environment and read it
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Net/CurlLibrary.h"

namespace engine {
namespace {

bool Contains(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

bool HasName(const std::vector<std::string>& entries, const std::string& name) {
    // The "=" is part of the prefix, so a longer name that begins with this one does not match.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
}

// Each case runs in a process of its own, so the environment starts as the test runner's.
TEST(CurlLibraryTest, SkippingGnuTlsStartupHidesTheAddedEntryFromChildrenAndCurlStillLoads) {
    unsetenv("GNUTLS_NO_IMPLICIT_INIT");
    setenv("NUMBER_TEST_KEPT", "yes", 1);
    CurlLibrary::SkipUnusedGnuTlsStartup();
    // The repeat finds the variable already set, yet must still treat it as added, not inherited.
    CurlLibrary::SkipUnusedGnuTlsStartup();
    ASSERT_NE(std::getenv("GNUTLS_NO_IMPLICIT_INIT"), nullptr);
    EXPECT_STREQ(std::getenv("GNUTLS_NO_IMPLICIT_INIT"), "1");

    const std::vector<std::string> child = CurlLibrary::ChildEnvironment();
    EXPECT_FALSE(HasName(child, "GNUTLS_NO_IMPLICIT_INIT"));
    EXPECT_TRUE(Contains(child, "NUMBER_TEST_KEPT=yes"));
    EXPECT_TRUE(CurlLibrary::Load()) << CurlLibrary::error();
}

TEST(CurlLibraryTest, AValueAlreadySetIsKeptAndPassedOn) {
    setenv("GNUTLS_NO_IMPLICIT_INIT", "0", 1);
    CurlLibrary::SkipUnusedGnuTlsStartup();
    EXPECT_STREQ(std::getenv("GNUTLS_NO_IMPLICIT_INIT"), "0");
    EXPECT_TRUE(Contains(CurlLibrary::ChildEnvironment(), "GNUTLS_NO_IMPLICIT_INIT=0"));
}

}  // namespace
}  // namespace engine
