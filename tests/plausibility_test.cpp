#include "calibration/plausibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace calibration {
namespace {

TEST(TouchesMatchTargets, EachTouchMustBeNearestToItsOwnTarget) {
    Point targets[3];
    TargetCentres(1920, 1080, targets);
    const struct {
        const char* name;
        Point touches[3];
        bool match;
    } cases[] = {
        {"on the targets", {{192, 108}, {1728, 108}, {192, 972}}, true},
        {"a few pixels off", {{195, 111}, {1722, 104}, {189, 975}}, true},
        {"80 pixels off, still nearest", {{272, 188}, {1648, 188}, {272, 892}}, true},
        {"double tap on target 0", {{190, 110}, {194, 106}, {192, 972}}, false},
        {"target 1 skipped", {{192, 108}, {192, 972}, {192, 972}}, false},
        {"mirrored left to right", {{1728, 108}, {192, 108}, {1728, 972}}, false},
        {"turned upside down", {{1728, 972}, {192, 972}, {1728, 108}}, false},
        {"nearer to target 2 than to its own", {{192, 700}, {1728, 108}, {192, 972}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.match, TouchesMatchTargets(targets, c.touches));
    }
}

// Seven fields read from 28 bytes, as a device record holds them.
CoefficientBlock BlockFromBytes(const char (&bytes)[29]) {
    std::int32_t fields[7];
    std::memcpy(fields, bytes, sizeof fields);
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

// A factory block for a frame whose raw readings run 0 to rawMax: the realistic one of a
// 0..16383 frame, its coefficients scaled to the range.
CoefficientBlock FactoryFor(int rawMax) {
    const double k = 16383.0 / rawMax;
    const auto c = [k](double v) { return static_cast<std::int32_t>(std::lround(v * k)); };
    return {c(4100), c(80), -20480, c(-120), c(4050), 40960, 4096};
}

// A correction of where touches land, in reported units (reported' = M reported + t),
// applied after the block, at the block's scale.
struct Correction {
    double m00, m01, m10, m11, t0, t1;
};

CoefficientBlock Apply(const Correction& c, const CoefficientBlock& b) {
    const auto r = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
    return {r(c.m00 * b.nMapXFromX + c.m01 * b.nMapYFromX),
            r(c.m00 * b.nMapXFromY + c.m01 * b.nMapYFromY),
            r(c.m00 * b.nMapXOffset + c.m01 * b.nMapYOffset + c.t0 * b.nMapScale),
            r(c.m10 * b.nMapXFromX + c.m11 * b.nMapYFromX),
            r(c.m10 * b.nMapXFromY + c.m11 * b.nMapYFromY),
            r(c.m10 * b.nMapXOffset + c.m11 * b.nMapYOffset + c.t1 * b.nMapScale),
            b.nMapScale};
}

TEST(CheckBlock, ACorrectionAMountingCouldNeedPassesOnAFrameOfAnyRawRange) {
    const double turn = 5 * 3.14159265358979 / 180;
    const struct {
        const char* name;
        Correction correction;
        BlockCheck check;
    } cases[] = {
        {"none", {1, 0, 0, 1, 0, 0}, BlockCheck::Usable},
        {"a few pixels", {1, 0, 0, 1, 34, -26}, BlockCheck::Usable},
        {"offset 100 px, scale 1.1 / 0.9, turned 5 degrees",
         {1.1 * std::cos(turn), -0.9 * std::sin(turn), 1.1 * std::sin(turn), 0.9 * std::cos(turn),
          1200, -1500},
         BlockCheck::Usable},
        {"mirrored", {-1, 0, 0, 1, 16383, 0}, BlockCheck::Usable},
        {"mirrored and 300 units off", {-1, 0, 0, 1, 16683, 300}, BlockCheck::Usable},
        {"upside down", {-1, 0, 0, -1, 16383, 16383}, BlockCheck::Usable},
        {"turned a quarter", {0, 1, -1, 0, 0, 16383}, BlockCheck::Usable},
        {"2.9 times as large about the centre",
         {2.9, 0, 0, 2.9, -15564, -15564},
         BlockCheck::Usable},
        {"a screen to the right", {1, 0, 0, 1, 16384, 0}, BlockCheck::OutOfReach},
        {"mirrored about the edge", {-1, 0, 0, 1, 0, 0}, BlockCheck::OutOfReach},
        {"four times as large", {4, 0, 0, 4, -24574, -24574}, BlockCheck::Degenerate},
        {"collapsed to a tenth", {0.1, 0, 0, 0.1, 7372, 7372}, BlockCheck::Degenerate},
        {"collapsed onto a line", {1, 1, 1, 1, -8191, -8191}, BlockCheck::Degenerate},
        {"after a double tap", {510.5, 10, 0, 1, -804210, 0}, BlockCheck::Degenerate},
    };
    for (const int rawMax : {4095, 16383, 65535}) {
        const CoefficientBlock present = FactoryFor(rawMax);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on 0.." + std::to_string(rawMax));
            EXPECT_EQ(c.check, CheckBlock(present, Apply(c.correction, present)));
        }
        SCOPED_TRACE(rawMax);
        CoefficientBlock scaleZero = present;
        scaleZero.nMapScale = 0;
        EXPECT_EQ(BlockCheck::ScaleNotPositive, CheckBlock(present, scaleZero));
        scaleZero.nMapScale = -4096;
        EXPECT_EQ(BlockCheck::ScaleNotPositive, CheckBlock(present, scaleZero));
        // The same map at another scale is no change at all.
        const CoefficientBlock rescaled{present.nMapXFromX * 2,
                                        present.nMapXFromY * 2,
                                        present.nMapXOffset * 2,
                                        present.nMapYFromX * 2,
                                        present.nMapYFromY * 2,
                                        present.nMapYOffset * 2,
                                        8192};
        EXPECT_EQ(BlockCheck::Usable, CheckBlock(present, rescaled));
    }
}

// How much a block changes is what a person is told when a guard refuses it.
TEST(MeasureBlockChange, SaysHowFarACorrectionScalesAndMoves) {
    const struct {
        const char* name;
        Correction correction;
        double smallest, largest, centre, corner;  // scales; moves in screens
    } cases[] = {
        {"none", {1, 0, 0, 1, 0, 0}, 1, 1, 0, 0},
        {"a screen to the right", {1, 0, 0, 1, 16384, 0}, 1, 1, 1, 1},
        {"four times as large", {4, 0, 0, 4, -24574, -24574}, 4, 4, 0, 1.5},
        {"half as wide", {0.5, 0, 0, 1, 4096, 0}, 0.5, 1, 0, 0.25},
        {"upside down", {-1, 0, 0, -1, 16383, 16383}, 1, 1, 0, 1},
    };
    for (const int rawMax : {4095, 65535}) {
        const CoefficientBlock present = FactoryFor(rawMax);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on 0.." + std::to_string(rawMax));
            const BlockChange change = MeasureBlockChange(present, Apply(c.correction, present));
            ASSERT_TRUE(change.readable);
            EXPECT_NEAR(c.smallest, change.smallestScale, 1e-3);
            EXPECT_NEAR(c.largest, change.largestScale, 1e-3);
            EXPECT_NEAR(c.centre, change.centreMove, 1e-3);
            EXPECT_NEAR(c.corner, change.cornerMove, 1e-3);
        }
    }
    // Another raw range's factory block on a 0..4095 frame: a quarter the size.
    const BlockChange other = MeasureBlockChange(FactoryFor(4095), FactoryFor(16383));
    EXPECT_NEAR(0.25, other.largestScale, 1e-3);
    EXPECT_FALSE(MeasureBlockChange({1000, 0, 0, 0, 1000, 0, 0}, FactoryFor(4095)).readable);
}

TEST(CheckBlock, BlocksThatAreNoMapAreRefused) {
    const CoefficientBlock factory = FactoryFor(16383);
    EXPECT_EQ(BlockCheck::Degenerate,
              CheckBlock(factory, BlockFromBytes("ust a note, not a calibratio")));
    // Nothing to judge against: a present block that is no map.
    EXPECT_EQ(BlockCheck::PresentUnreadable, CheckBlock({1000, 0, 0, 0, 1000, 0, 0}, factory));
    EXPECT_EQ(BlockCheck::PresentUnreadable,
              CheckBlock({1000, 1000, 0, 1000, 1000, 0, 1000}, factory));
    // The old rule's blind spot: a 0..4095 frame's factory block is four times "too large"
    // in 0..16383 units, and its own calibrations must pass all the same.
    const CoefficientBlock small = FactoryFor(4095);
    EXPECT_EQ(BlockCheck::Usable, CheckBlock(small, Apply({1.02, 0, 0, 0.98, 150, -90}, small)));
}

// The device's own block: one that no correction can be composed onto is told apart from
// touches that cannot be used, which touching again would never mend.
TEST(TakesCorrections, OnlyAPositiveScaleAndAMapInRangeTakeACorrection) {
    const struct {
        const char* name;
        CoefficientBlock present;
        bool takes;
    } cases[] = {
        {"factory, 0..16383", FactoryFor(16383), true},
        {"factory, 0..4095", FactoryFor(4095), true},
        {"mirrored", {-4100, 0, 67100000, 0, 4050, 40960, 4096}, true},
        {"scale 0", {4100, 80, -20480, -120, 4050, 40960, 0}, false},
        {"negative scale", {-4100, -80, 20480, 120, -4050, -40960, -4096}, false},
        {"singular", {1000, 1000, 0, 1000, 1000, 0, 1000}, false},
        {"all zero", {0, 0, 0, 0, 0, 0, 1000}, false},
        {"huge", {2000000000, 0, 0, 0, 2000000000, 0, 1}, false},
        {"text", BlockFromBytes("ust a note, not a calibratio"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.takes, TakesCorrections(c.present));
    }
}

}  // namespace
}  // namespace calibration
