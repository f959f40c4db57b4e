// The pole-zero diagram around the screen centre (319, 219): circle and axes, the turned
// crosses of the poles and the circles of the zeros, and the turn through the polar form.
#include "screen/pole_zero_diagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "screen/raster_probe.h"
#include "screen/screen_colours.h"

namespace kaldervine {
namespace {

using testing::isInk;
using testing::PixelBox;
using testing::strayInk;

constexpr double kTight = 1e-12;
constexpr int kCx = 319;
constexpr int kCy = 219;
// Circle and axes reach 90 pixels from the centre.
constexpr PixelBox kDiagram{kCx - 90, kCy - 90, kCx + 91, kCy + 91};

class PoleZeroDiagram : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::openFigureWindow(window);
        frame.centreX = kCx;
        frame.centreY = kCy;
    }

    void expectInk(const std::vector<std::pair<int, int>>& points, bool ink) {
        for (auto [x, y] : points) EXPECT_EQ(isInk(window, x, y), ink) << x << ", " << y;
    }

    RasterWindow window;
    PageLayout frame;
    ArmaModel model;
};

TEST_F(PoleZeroDiagram, WithoutRootsOnlyTheCircleAndTheAxes) {
    drawPoleZeroDiagram(window, frame, model);
    expectInk({{kCx - 90, kCy}, {kCx + 90, kCy}, {kCx, kCy - 90}, {kCx, kCy + 90}}, true);
    expectInk({{kCx - 91, kCy}, {kCx + 91, kCy}, {kCx, kCy - 91}, {kCx, kCy + 91}}, false);
    // The unit circle's radius is 72 pixels.
    expectInk({{kCx + 72, kCy + 1}, {kCx - 72, kCy - 1}, {kCx + 1, kCy + 72}, {kCx - 1, kCy - 72}},
              true);
    expectInk({{kCx + 73, kCy + 1}, {kCx + 71, kCy + 1}, {kCx + 1, kCy - 73}, {kCx + 1, kCy - 71}},
              false);
    expectInk({{kCx + 36, kCy + 36}, {kCx - 20, kCy + 20}}, false);
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight}, {kDiagram}), 0);
}

// The reference lines are light blue and the marks in the drawing colour, so that a root on
// the circle stands out from it.
TEST_F(PoleZeroDiagram, TheMarksStandOutFromTheCircleInTheirOwnColour) {
    model.arOrder = 1;
    model.poles[1] = {1.0, 0.0};
    drawPoleZeroDiagram(window, frame, model);
    EXPECT_EQ(getPixel(window, kCx, kCy - 72), kScreenGuideColour);
    EXPECT_EQ(getPixel(window, kCx - 90, kCy), kScreenGuideColour);
    // The cross of the pole at 1 stands on the circle: its arms are yellow.
    EXPECT_EQ(getPixel(window, kCx + 72 + 4, kCy + 4), kYellow);
    EXPECT_EQ(getPixel(window, kCx + 72 - 4, kCy - 4), kYellow);
    EXPECT_EQ(window.colour, kYellow);
}

// A filled disc of radius 3 at each effective pole: rate 2 takes 0.81 at 60 degrees to
// 0.9 at 30 degrees.
TEST_F(PoleZeroDiagram, EffectivePolesAreFilledDiscs) {
    model.arOrder = 2;
    model.sampleRate = 2;
    model.bandLimitDegrees = 90.0;
    model.poles[1] = {0.81 * 0.5, 0.81 * std::sqrt(3.0) / 2.0};
    model.poles[2] = {0.81 * 0.5, -0.81 * std::sqrt(3.0) / 2.0};
    drawEffectivePoleMarks(window, frame, model);
    for (int sign : {1, -1}) {
        const int x = kCx + static_cast<int>(std::nearbyint(72 * 0.9 * std::sqrt(3.0) / 2.0));
        const int y = kCy - sign * static_cast<int>(std::nearbyint(72 * 0.9 * 0.5));
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) EXPECT_TRUE(isInk(window, x + dx, y + dy)) << dx << dy;
        }
        EXPECT_FALSE(isInk(window, x + 5, y));
        EXPECT_FALSE(isInk(window, x, y + 5));
    }
}

TEST_F(PoleZeroDiagram, ARealPoleIsAnXAtTheEndOfARay) {
    for (double pole : {0.5, -0.5}) {
        SetUp();
        drawPoleMark(window, frame, {pole, 0});
        // 36 pixels out; the cross's diagonals are 10 pixels wide and high.
        const int px = kCx + (pole > 0 ? 36 : -36);
        expectInk({{px, kCy}, {(px + kCx) / 2, kCy}}, true);
        expectInk({{px - 5, kCy - 5}, {px + 5, kCy + 5}, {px + 5, kCy - 5}, {px - 5, kCy + 5}},
                  true);
        expectInk({{px - 2, kCy - 2}, {px + 2, kCy - 2}}, true);
        expectInk({{px, kCy - 5}, {px, kCy + 5}, {px - 6, kCy - 6}, {px + 6, kCy + 6}}, false);
        const PixelBox cross{px - 5, kCy - 5, px + 6, kCy + 6};
        const PixelBox ray{std::min(px, kCx), kCy, std::max(px, kCx) + 1, kCy + 1};
        EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight}, {cross, ray}), 0) << pole;
    }
}

TEST_F(PoleZeroDiagram, APoleAtAQuarterTurnIsAnUprightPlusTurnedDownward) {
    // Argument pi/4, modulus 0.5: the turn runs clockwise on screen, so the mark lies at
    // (319 + 36 cos 45, 219 + 36 sin 45) = (344, 244), below the real axis.
    const double leg = 0.5 * std::cos(std::numbers::pi / 4);
    drawPoleMark(window, frame, {leg, leg});
    expectInk({{344, 244}, {332, 232}, {325, 225}}, true);
    expectInk({{344, 237}, {344, 252}, {337, 244}, {352, 244}}, true);
    expectInk({{344, 236}, {344, 253}, {336, 244}, {353, 244}, {349, 239}, {339, 249}}, false);
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight}, {{kCx, kCy, 353, 253}}), 0);
}

TEST_F(PoleZeroDiagram, ZerosAreSmallCirclesOnRaysAboveTheAxisForPositiveImaginaryParts) {
    model.maOrder = 1;
    model.zeros[1] = {-0.5, 0.5};
    drawPoleZeroDiagram(window, frame, model);
    // (319 - 36, 219 - 36), a circle of 4 pixels around it.
    expectInk({{283, 183}, {301, 201}}, true);
    expectInk({{287, 183}, {279, 183}, {283, 179}, {283, 187}}, true);
    expectInk({{288, 183}, {278, 183}, {283, 178}, {283, 188}}, false);
    expectInk({{283, 255}, {301, 237}}, false);
}

TEST_F(PoleZeroDiagram, PolesAndZerosComeFromTheirOrders) {
    model.arOrder = 2;
    model.poles[1] = {0.5, 0};
    model.poles[2] = {-0.5, 0};
    model.poles[3] = {0, 0.9};  // beyond arOrder
    model.maOrder = 1;
    model.zeros[1] = {0, -0.5};
    model.zeros[2] = {0.6, 0.6};  // beyond maOrder
    drawPoleZeroDiagram(window, frame, model);
    expectInk({{355 - 5, kCy - 5}, {283 + 5, kCy + 5}, {kCx + 4, kCy + 36}}, true);
    expectInk({{324, 289}, {362, 176}, {366, 176}}, false);
}

// Roots beyond the axes' end are drawn at that end, 90 pixels out on their own rays, so that no
// ink lies more than 98 pixels from the centre (a turned cross reaches 95 + 5 / sqrt 2).
TEST_F(PoleZeroDiagram, RootsBeyondTheAxesStayWithinTheDiagram) {
    model.arOrder = 3;
    model.poles[1] = {2.0, 0.0};
    model.poles[2] = {0.0, -40.0};
    model.poles[3] = {0.0, 40.0};
    model.maOrder = 4;
    model.zeros[1] = {-3.66936, 0.0};
    model.zeros[2] = {630.94, 0.0};
    model.zeros[3] = {-2.5, 1.9};
    model.zeros[4] = {-2.5, -1.9};
    drawPoleZeroDiagram(window, frame, model);
    const PixelBox reach{kCx - 98, kCy - 98, kCx + 99, kCy + 99};
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight}, {reach}), 0);
    // The zero at -3.67 sits on the axis' left end, its circle of 4 pixels around it.
    expectInk({{kCx - 94, kCy}, {kCx - 90, kCy - 4}, {kCx - 90, kCy + 4}}, true);
    // The pair at +-40i: 90 pixels up and down, each cross turned by a quarter.
    expectInk({{kCx - 5, kCy + 95}, {kCx + 5, kCy + 85}, {kCx - 5, kCy - 95}, {kCx + 5, kCy - 85}},
              true);
}

// The arrowhead stands on the ray inside the mark, its tip 84 pixels out and its barbs 77
// pixels out and 4 to either side; a root right at the reach gets none.
TEST_F(PoleZeroDiagram, OnlyARootBeyondTheReachGetsItsOutwardArrowhead) {
    const struct {
        Complex zero;
        bool arrowhead;
    } cases[] = {{{-3.66936, 0.0}, true}, {{-1.25, 0.0}, false}};
    for (const auto& c : cases) {
        SetUp();
        model.maOrder = 1;
        model.zeros[1] = c.zero;
        drawPoleZeroDiagram(window, frame, model);
        expectInk({{kCx - 90, kCy - 4}}, true);
        expectInk({{kCx - 77, kCy - 4}, {kCx - 77, kCy + 4}, {kCx - 80, kCy - 2}}, c.arrowhead);
    }
}

TEST(RotateAbout, TurnsAboutTheCentreByRadians) {
    const struct {
        Complex point, centre;
        double angle;
        Complex turned;
    } cases[] = {
        {{2, 1}, {1, 1}, std::numbers::pi / 2, {1, 2}},
        {{2, 1}, {1, 1}, std::numbers::pi, {0, 1}},
        {{355, 219}, {319, 219}, -std::numbers::pi / 2, {319, 183}},
        {{5, 5}, {5, 5}, 1.0, {5, 5}},
        {{1, 1}, {0, 0}, -std::numbers::pi / 4, {std::sqrt(2.0), 0}},
    };
    for (const auto& c : cases) {
        const Complex t = rotateAbout(c.point, c.centre, c.angle);
        EXPECT_NEAR(t.re, c.turned.re, kTight * 1000) << c.angle;
        EXPECT_NEAR(t.im, c.turned.im, kTight * 1000) << c.angle;
    }
}

}  // namespace
}  // namespace kaldervine
