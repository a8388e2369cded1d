/*
 * Checks how ParseCommandLine turns a list of argument strings into Options. One test passes a
 * full set of valid options in a single call and compares the parsed fields. Another feeds in
 * short lists that must each be refused, and the last separates an option given with empty text
 * from one left out. The tests touch no files and start no game, so paths and addresses here are
 * only compared as text.
 */
#include <gtest/gtest.h>

#include "App/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    // Flags that take no value are mixed with options that do. If "--headless" swallowed the word
    // after it, "0.02" would be left standing without its option.
    auto parsed = ParseCommandLine({"--headless",
                                    "--dt",
                                    "0.02",
                                    "--size",
                                    "1080x1920",
                                    "--data-dir",
                                    "/tmp/d",
                                    "--seed",
                                    "7",
                                    "--lang",
                                    "ar_SA",
                                    "--referrer",
                                    "utm_source=fb&utm_campaign=spring",
                                    "--backend",
                                    "http://127.0.0.1:8080",
                                    "--script",
                                    "s.txt",
                                    "--screenshot",
                                    "o.png",
                                    "--log-level",
                                    "warning",
                                    "--autoplay",
                                    "20",
                                    "--draw-every-frame",
                                    "--no-ads",
                                    "--demo"});
    // Stops here with the parser's own message, so a refused list does not also set off a string
    // of field mismatches below.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.lang, "ar_SA");
    // The value has "=" and "&" in it and must come back whole, not split into pairs.
    EXPECT_EQ(o.referrer, "utm_source=fb&utm_campaign=spring");
    EXPECT_EQ(o.backend, "http://127.0.0.1:8080");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "o.png");
    EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(o.autoplay, 20);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_TRUE(o.noAds);
    EXPECT_TRUE(o.demo);
}

TEST(CommandLineTest, RefusesBadValues) {
    // Each row breaks one thing: a missing value, text that is not a number, a number out of
    // range, a malformed size or an unknown option. A positive step is not enough for "--dt": 1e-9
    // is too small and 1.5 too large.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--dt"},
                                               {"--dt", "0"},
                                               {"--dt", "1e-9"},
                                               {"--dt", "1.5"},
                                               {"--size", "8192x8192"},
                                               {"--size", "540x4097"},
                                               {"--dt", "abc"},
                                               {"--size", "10x10"},
                                               {"--size", "1080"},
                                               {"--seed", "-1"},
                                               {"--backend", "ftp://x"},
                                               {"--log-level", "loud"},
                                               {"--frobnicate"},
                                               {"--script"},
                                               {"--referrer"},
                                               {"--autoplay", "0"}}) {
        // No row is empty, so args[0] exists. EXPECT keeps the loop going after a failure, so one
        // run shows all the rows wrongly accepted.
        EXPECT_FALSE(ParseCommandLine(args).ok()) << args[0];
    }
}

// An empty referrer is a store answer of its own, unlike no option at all.
TEST(CommandLineTest, AnEmptyReferrerIsGiven) {
    EXPECT_FALSE(ParseCommandLine({}).options.referrer);
    EXPECT_EQ(ParseCommandLine({"--referrer", ""}).options.referrer, "");
}

}  // namespace
}  // namespace app
