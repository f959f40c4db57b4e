// Where a root is drawn in its diagram, and the arrowhead of a root beyond the diagram's
// reach, in units of the complex plane.
#include "geometry/pole_zero_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kaldervine {
namespace {

constexpr double kTight = 1e-12;

TEST(PlaceRoot, ARootBeyondTheReachMovesInAlongItsRay) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        Complex root;
        Complex point;
        bool beyond;
    } cases[] = {
        {"inside", {0.5, -0.5}, {0.5, -0.5}, false},
        {"exactly at the reach", {0.0, kDiagramReach}, {0.0, kDiagramReach}, false},
        {"the typical estimate's zero", {-3.66936, 0.0}, {-kDiagramReach, 0.0}, true},
        {"a zero at 630.94", {630.94, 0.0}, {kDiagramReach, 0.0}, true},
        {"a far pair member", {-3.0, 4.0}, {-0.75, 1.0}, true},
        {"straight down", {0.0, -3.0}, {0.0, -kDiagramReach}, true},
        {"infinite", {inf, 0.0}, {kDiagramReach, 0.0}, true},
        {"not a number", {std::nan(""), 1.0}, {kDiagramReach, 0.0}, true},
    };
    for (const auto& c : cases) {
        const RootPlace place = placeRoot(c.root);
        EXPECT_NEAR(place.point.re, c.point.re, kTight) << c.what;
        EXPECT_NEAR(place.point.im, c.point.im, kTight) << c.what;
        EXPECT_EQ(place.beyondReach, c.beyond) << c.what;
    }
}

// The tip 0.08 inside the mark, the barbs 0.1 behind it and 0.06 to either side.
TEST(OutwardArrowhead, PointsOutwardFromJustInsideTheMark) {
    const struct {
        Complex point;
        Complex tip, leftBarb, rightBarb;
    } cases[] = {
        {{-1.25, 0.0}, {-1.17, 0.0}, {-1.07, -0.06}, {-1.07, 0.06}},
        {{0.0, 1.25}, {0.0, 1.17}, {-0.06, 1.07}, {0.06, 1.07}},
        {{0.75, -1.0},
         {0.702, -0.936},
         {0.642 + 0.048, -0.856 + 0.036},
         {0.642 - 0.048, -0.856 - 0.036}},
    };
    for (const auto& c : cases) {
        const OutwardArrowhead head = outwardArrowhead(c.point);
        EXPECT_NEAR(head.tip.re, c.tip.re, kTight) << c.point.re << ", " << c.point.im;
        EXPECT_NEAR(head.tip.im, c.tip.im, kTight);
        EXPECT_NEAR(head.leftBarb.re, c.leftBarb.re, kTight);
        EXPECT_NEAR(head.leftBarb.im, c.leftBarb.im, kTight);
        EXPECT_NEAR(head.rightBarb.re, c.rightBarb.re, kTight);
        EXPECT_NEAR(head.rightBarb.im, c.rightBarb.im, kTight);
        // Nothing of the arrowhead lies further out than the mark it belongs to.
        for (Complex p : {head.tip, head.leftBarb, head.rightBarb})
            EXPECT_LT(complexModulus(p), kDiagramReach);
    }
}

}  // namespace
}  // namespace kaldervine
