#include "calibration/plausibility.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(CheckBlock, OnlyMapsAFrameCouldUseAreUsable) {
    const struct {
        const char* name;
        CoefficientBlock block;
        BlockCheck check;
    } cases[] = {
        {"identity", {1000, 0, 0, 0, 1000, 0, 1000}, BlockCheck::Usable},
        {"factory", {4100, 80, -20480, -120, 4050, 40960, 4096}, BlockCheck::Usable},
        {"mirrored", {-1000, 0, 16383000, 0, 1000, 0, 1000}, BlockCheck::Usable},
        {"turned a quarter", {0, 1000, 0, -1000, 0, 16383000, 1000}, BlockCheck::Usable},
        {"scale 10 % off, 100 px out",
         {1100, 0, -800000, 0, 900, 1500000, 1000},
         BlockCheck::Usable},
        {"scale 0", {1000, 0, 0, 0, 1000, 0, 0}, BlockCheck::ScaleNotPositive},
        {"scale -1000", {1000, 0, 0, 0, 1000, 0, -1000}, BlockCheck::ScaleNotPositive},
        {"after a double tap",
         {510543, 9961, -804210944, 0, 1000, 0, 1000},
         BlockCheck::Degenerate},
        {"all on one line", {1000, 1000, 0, 1000, 1000, 0, 1000}, BlockCheck::Degenerate},
        {"a sixteenth of the screen", {250, 0, 0, 0, 250, 0, 1000}, BlockCheck::Degenerate},
        {"text", BlockFromBytes("ust a note, not a calibratio"), BlockCheck::Degenerate},
        {"three screens to the right",
         {1000, 0, 49152000, 0, 1000, 0, 1000},
         BlockCheck::OutOfReach},
        {"mirrored about the origin", {-1000, 0, 0, 0, 1000, 0, 1000}, BlockCheck::Usable},
        {"mirrored and two and a half screens off",
         {-1000, 0, -24576000, 0, 1000, 0, 1000},
         BlockCheck::OutOfReach},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check, CheckBlock(c.block));
    }
}

}  // namespace
}  // namespace calibration
