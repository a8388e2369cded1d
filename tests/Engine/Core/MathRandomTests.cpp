/*
 * Checks the limits and repeatability of random ranges, the rounding of halves, and colour
 * parsing. The static Random functions share one state that InitState resets, while a Generator
 * carries its own seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Color.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, IntRangeExcludesTheMaximumAndFloatRangeIncludesBoth) {
    Random::Generator g(42);
    std::set<int> seen;
    // Over 2000 draws, missing one of five values is next to impossible, and the fixed seed makes
    // each run alike.
    for (int i = 0; i < 2000; ++i) {
        const int v = g.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        const float f = g.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives back its minimum.
    EXPECT_EQ(g.Range(7, 7), 7);
    EXPECT_EQ(g.Range(-3, -2), -3);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(7);
    const int a = Random::Range(0, 1000000), b = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0, 1000000), b);
}

TEST(MathfTest, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2},
                   Case{2.4f, 2}, Case{2.6f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // -0.5 may round to negative zero; == treats that as equal to 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
}

TEST(ColorTest, ParsesHexAndNames) {
    EXPECT_EQ(Color::Parse("#FF8000"), Color::FromRgba8(255, 128, 0));
    EXPECT_EQ(Color::Parse("#ff800080"), Color::FromRgba8(255, 128, 0, 128));
    EXPECT_EQ(Color::Parse("Red"), Color(1, 0, 0, 1));
    // The hex digits must number six or eight, and a name has to match whole: "reddish" is not
    // read as red.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "reddish", "#1234567"}) {
        EXPECT_FALSE(Color::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
