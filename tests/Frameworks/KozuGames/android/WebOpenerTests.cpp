/*
 * Tests which addresses WebOpener accepts and how it starts the opener program. The first test
 * relies on the fixture's launcher, which records the command in launched; the other two clear
 * that launcher so that real child processes run.
 */
#include "Frameworks/KozuGames/android/WebOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../BridgeFixture.h"
#include "Engine/Storage/FileUtil.h"

namespace KozuGames::android {
namespace {

class WebOpenerTest : public frameworks::testing::BridgeFixture {};

TEST_F(WebOpenerTest, OnlyHttpAndHttpsAddressesAreOpened) {
    // Shell characters are allowed, because the address is passed as a program argument and not as
    // shell text.
    for (const char* good : {"https://example.com", "http://127.0.0.1:8650/x?a=1&b=2#top",
                             "HTTPS://Example.com/path;x=$(y)"}) {
        EXPECT_TRUE(WebOpener::IsWebUrl(good)) << good;
    }
    // Covers a missing host, blanks, a line break, other schemes, and a leading dash that a
    // program could read as an option.
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "https://",
          "https:///path", "https://host/a b", "https://host/\nsecond", "-https://host",
          " https://host", "market://details?id=x", "httpx://host"}) {
        EXPECT_FALSE(WebOpener::IsWebUrl(bad)) << bad;
        EXPECT_FALSE(WebOpener::Open(bad)) << bad;
    }
    // The ten-byte prefix pushes the address past the limit.
    EXPECT_FALSE(WebOpener::IsWebUrl("https://h/" + std::string(WebOpener::kMaxUrlBytes, 'a')));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(WebOpener::Open("https://example.com/page"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/page"}));
}

// The real fork/exec path, with a recording program in place of the desktop opener.
TEST_F(WebOpenerTest, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    WebOpener::SetLauncher(nullptr);
    const auto script = dir / "opener.sh";
    const auto output = dir / "argv.txt";
    const auto marker = dir / "marker";
    {
        std::ofstream file(script);
        // Writes to a temporary name and then renames, so the polling loop below cannot read a
        // half-written file.
        file << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << output.string() << ".tmp\"\n"
             << "mv \"" << output.string() << ".tmp\" \"" << output.string() << "\"\n";
    }
    ::chmod(script.c_str(), 0700);
    WebOpener::SetProgram(script.string());
    // ${IFS} replaces blanks, which the address check refuses. If a shell expanded this text, the
    // marker file would appear.
    const std::string url = "https://example.com/a?b=$(touch${IFS}" + marker.string() +
                            ")&c=`touch${IFS}" + marker.string() + "`;touch${IFS}" +
                            marker.string();
    ASSERT_TRUE(WebOpener::Open(url));

    // The opener runs detached: wait (bounded) for its output file.
    for (int i = 0; i < 500 && !engine::FileUtil::Exists(output); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto written = engine::FileUtil::ReadAllText(output);
    ASSERT_TRUE(written.has_value());
    // One argument, followed by the address unchanged.
    EXPECT_EQ(*written, "1\n" + url + "\n");
    EXPECT_FALSE(engine::FileUtil::Exists(marker));
}

TEST_F(WebOpenerTest, AMissingProgramIsReportedByTheChildNotACrash) {
    WebOpener::SetLauncher(nullptr);
    EXPECT_TRUE(WebOpener::Spawn({"/nonexistent/opener", "https://example.com"}))
        << "the detached child starts; exec fails inside it";
    // An empty argument list names no program, so nothing can be started.
    EXPECT_FALSE(WebOpener::Spawn({}));
}

}  // namespace
}  // namespace KozuGames::android
