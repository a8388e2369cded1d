/*
 * Compares EaseEvaluate with reference curve values from a JSON file, then checks properties the
 * file does not cover: scaling with duration, a zero duration and the extra curve parameters. The
 * reference data names its eases, so EaseByName turns the names back into enum values. Both that
 * lookup and the loops over eases count through the enum as integers, which needs consecutive
 * values with InOutFlash last.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Tween/Ease.h"

namespace engine {
namespace {

// Tries the enum values in turn until EaseName gives the same text. An unknown name fails the test
// without stopping it, and the caller goes on with Unset.
Ease EaseByName(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        if (name == EaseName(static_cast<Ease>(i)))
            return static_cast<Ease>(i);
    }
    ADD_FAILURE() << "unknown ease in the reference file: " << name;
    return Ease::Unset;
}

TEST(EaseTest, MatchesReferenceCurvesWithDefaultParameters) {
    std::ifstream file(std::string(NUMBER_TESTDATA_DIR) + "/eases.json");
    ASSERT_TRUE(file.is_open());
    const auto reference = nlohmann::json::parse(file);
    const auto& times = reference.at("t");
    int easesChecked = 0;
    for (const auto& [name, values] : reference.at("eases").items()) {
        const Ease ease = EaseByName(name);
        ASSERT_EQ(values.size(), times.size()) << name;
        for (size_t i = 0; i < times.size(); ++i) {
            const float t = times[i].get<float>();
            EXPECT_NEAR(EaseEvaluate(ease, t, 1.0f), values[i].get<double>(), 1e-5)
                << name << " at t=" << t;
        }
        ++easesChecked;
    }
    // Every ease of the enum except Unset has reference values.
    EXPECT_EQ(easesChecked, static_cast<int>(Ease::InOutFlash));
}

TEST(EaseTest, ScalesWithDurationAndEndsOnOne) {
    for (int i = 1; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseEvaluate(ease, 0.0f, 2.5f), 0.0f, 1e-6) << EaseName(ease);
        EXPECT_EQ(EaseEvaluate(ease, 2.5f, 2.5f), 1.0f) << EaseName(ease);
        // 0.75 s of 2.5 s and 0.3 s of 1 s are the same fraction, 0.3.
        EXPECT_NEAR(EaseEvaluate(ease, 0.75f, 2.5f), EaseEvaluate(ease, 0.3f, 1.0f), 1e-5)
            << EaseName(ease);
    }
}

TEST(EaseTest, ZeroDurationLandsOnTheEnd) {
    EXPECT_EQ(EaseEvaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST(EaseTest, OvershootAndFlashCountChangeTheCurve) {
    // Back with no overshoot is a cubic.
    EXPECT_NEAR(EaseEvaluate(Ease::InBack, 0.5f, 1.0f, 0.0f), 0.125f, 1e-6);
    // Two flashes: up to 1 at the middle, back to 0 at the end... of the first pair.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.5f, 1.0f, 2.0f, 0.0f), 1.0f, 1e-6);
    // Two flashes split the second into halves, so 0.75 s is half way down from 1 to 0.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.75f, 1.0f, 2.0f, 0.0f), 0.5f, 1e-6);
    // The count is truncated: 2.9 flashes behave as 2.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.75f, 1.0f, 2.9f, 0.0f), 0.5f, 1e-6);
}

}  // namespace
}  // namespace engine
