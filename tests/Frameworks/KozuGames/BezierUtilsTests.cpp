/*
 * Compares the Bezier helpers with points worked out by hand. The list function samples a
 * quadratic curve at equal steps of t, and the point function evaluates a cubic one. A small
 * tolerance absorbs rounding except where the end point must match exactly.
 */
#include "Frameworks/KozuGames/Utils/BezierUtils.h"

#include <gtest/gtest.h>

namespace KozuGames::Utils {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

const Vector3 kStart(0, 0, 0), kControl(2, 4, 1), kEnd(4, 0, 2);

TEST(BezierUtilsTest, ListLeavesOutTheStartAndEndsOnTheEndPoint) {
    // One step means t = 1 alone, hence just the end point; zero or negative counts give an empty
    // list.
    EXPECT_EQ(BezierUtils::GetBeizerList(kStart, kControl, kEnd, 1), std::vector<Vector3>{kEnd});
    EXPECT_TRUE(BezierUtils::GetBeizerList(kStart, kControl, kEnd, 0).empty());
    EXPECT_TRUE(BezierUtils::GetBeizerList(kStart, kControl, kEnd, -3).empty());

    const auto points = BezierUtils::GetBeizerList(kStart, kControl, kEnd, 4);
    ASSERT_EQ(points.size(), 4u);
    // t = 0.25: 0.5625*p0 + 0.375*p1 + 0.0625*p2
    ExpectNear(points[0], Vector3(1.0f, 1.5f, 0.5f));
    // 0.25*p0 + 0.5*p1 + 0.25*p2 = (1 + 1, 2 + 0, 0.5 + 0.5).
    ExpectNear(points[1], Vector3(2.0f, 2.0f, 1.0f));  // t = 0.5
    EXPECT_EQ(points[3], kEnd);
}

TEST(BezierUtilsTest, CubicPointFollowsTheBernsteinWeights) {
    const Vector3 p0(0, 0, 0), p1(0, 3, 0), p2(3, 3, 0), p3(3, 0, 3);
    ExpectNear(BezierUtils::CalculateCubicBezierPoint(0, p0, p1, p2, p3), p0);
    ExpectNear(BezierUtils::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
    // t = 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8
    ExpectNear(BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3),
               Vector3(1.5f, 2.25f, 0.375f));
    // Passing three points selects the overload without a fourth point.
    ExpectNear(BezierUtils::CalculateCubicBezierPoint(0, kStart, kControl, kEnd), kStart);
}

}  // namespace
}  // namespace KozuGames::Utils
