/*
 * Pins the calibration arithmetic to worked numbers: where the targets lie, the transform solved
 * from three touches, its composition onto a coefficient block, and the truncation and
 * wide-integer range tests beneath them. Most tests loop over a table of cases, with SCOPED_TRACE
 * naming the one that failed. Solve() derives the targets from the client size and passes them on
 * with the touches, starting from a sentinel transform so refusals can be compared field by field.
 * The composition tests take literal transforms, some equal to results expected from the solver,
 * so each group can fail on its own.
 */
#include "calibration/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "calibration/exact_int.h"

namespace calibration {

// Six fields, then " / " and the divisor or scale.
template <typename Struct>
std::ostream& PrintFields(std::ostream& os, const Struct& value, const Field<Struct> (&fields)[7]) {
    // The table of member pointers supplies the field order, so one function serves both structs.
    // The identity block prints as "1000 0 0 0 1000 0 / 1000".
    for (int i = 0; i < 6; ++i) os << value.*fields[i].member << (i < 5 ? " " : " / ");
    return os << value.*fields[6].member;
}
// Declared in the namespace of its type, outside the unnamed one, so that gtest finds it by
// argument-dependent lookup and prints fields when a comparison fails.
std::ostream& operator<<(std::ostream& os, const CalibrationTransform& t) {
    return PrintFields(os, t, kTransformFields);
}
std::ostream& operator<<(std::ostream& os, const CoefficientBlock& b) {
    return PrintFields(os, b, kBlockFields);
}

namespace {

// Coefficients of 1000 over a scale of 1000 make a factor of 1.
constexpr CoefficientBlock kIdentityBlock{1000, 0, 0, 0, 1000, 0, 1000};
// At scale 4096 the x offset -20480 stands for -5 and the y offset 40960 for 10; the factors 4100
// and 4050 lie just above and below 1.
constexpr CoefficientBlock kFactoryBlock{4100, 80, -20480, -120, 4050, 40960, 4096};
// Filled into outputs so a refusal that writes a field it should leave alone shows.
constexpr CalibrationTransform kUntouched{11, 22, 33, 44, 55, 66, 77};

// A refusal case can stop after status; its transform stays at the default and is not compared.
struct SolveCase {
    const char* name;
    std::int32_t width, height;
    Point touches[3];
    SolveStatus status = SolveStatus::Solved;
    CalibrationTransform transform{};
};

// TargetCentres runs before the size is judged, so it also meets the cases with width 0 or height
// -1.
CalibrationTransform Solve(const SolveCase& c, SolveStatus& status) {
    Point targets[3];
    TargetCentres(c.width, c.height, targets);
    CalibrationTransform t = kUntouched;
    status = SolveCalibration(targets, c.touches, c.width, c.height, t);
    return t;
}

TEST(TargetCentres, TenthInFromTheCornersWithSubtractionAsWritten) {
    Point t[3];
    TargetCentres(1920, 1080, t);
    EXPECT_EQ(192, t[0].x);
    EXPECT_EQ(108, t[0].y);
    EXPECT_EQ(1728, t[1].x);
    EXPECT_EQ(108, t[1].y);
    EXPECT_EQ(192, t[2].x);
    EXPECT_EQ(972, t[2].y);
    // Sizes that are not multiples of ten show the integer division: 768 / 10 is 76, so the lower
    // target lies at 768 - 76 = 692.
    TargetCentres(1366, 768, t);
    EXPECT_EQ(136, t[0].x);
    EXPECT_EQ(76, t[0].y);
    EXPECT_EQ(1230, t[1].x);  // W - W/10, not 9*W/10 = 1229
    EXPECT_EQ(136, t[2].x);
    EXPECT_EQ(692, t[2].y);
}

// With the touches on target, the determinant is 864 * 1536 = 1327104. It is above 1000, so it is
// divided by 10 to 132710.4 and truncated to 132710. nXFromY is 0 in every case because 1080 /
// 1920 is 0 in integers.
TEST(SolveCalibration, WorkedExamples) {
    const SolveCase cases[] = {
        // nXOffset: (float(-5308416) * 8) / 10 = -4246732.8 rounds to -4246733.0 in single
        // precision before truncation; wider intermediates give -4246732.
        {"shifted right and up",
         1920,
         1080,
         {{196, 105}, {1732, 105}, {196, 969}},
         SolveStatus::Solved,
         {132710, 0, -4246733, 0, 132710, 5971968, 132710}},
        {"skewed",
         1920,
         1080,
         {{195, 111}, {1722, 104}, {189, 975}},
         SolveStatus::Solved,
         {132710, 0, -5204275, 604, 131932, -7712820, 131928}},
        {"on target",
         1920,
         1080,
         {{192, 108}, {1728, 108}, {192, 972}},
         SolveStatus::Solved,
         {132710, 0, 0, 0, 132710, 0, 132710}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SolveStatus status{};
        // Solve sets status as it returns, so this comparison must come before the one that reads
        // status.
        EXPECT_EQ(c.transform, Solve(c, status));
        EXPECT_EQ(c.status, status);
    }
}

TEST(SolveCalibration, SignOfDeterminantAndUnitFactorsShapeTheFields) {
    SolveStatus status{};
    // Negative determinant (first two touches swapped): d stays 1, nothing is divided
    // by 10, the divisor is the determinant itself.
    CalibrationTransform t = Solve({"", 320, 240, {{290, 25}, {30, 23}, {33, 218}}}, status);
    ASSERT_EQ(SolveStatus::Solved, status);
    // Traced: (290 - 33) * (23 - 218) - (25 - 218) * (30 - 33) = -50115 - 579 = -50694.
    EXPECT_EQ(-50694, t.nDivisor);
    EXPECT_EQ(49408, t.nXFromX);
    // Wider than 16383 pixels: kX = 0, so the x offset vanishes whatever the touches.
    t = Solve({"", 20000, 1000, {{2010, 95}, {18003, 104}, {1990, 905}}}, status);
    ASSERT_EQ(SolveStatus::Solved, status);
    EXPECT_EQ(0, t.nXOffset);
    // The height factor is 16383 / 1000 = 16, so the y offset survives while the x offset is lost.
    EXPECT_NE(0, t.nYOffset);
    // Portrait: kYX = 0, so nYFromX vanishes; kXY = 1 keeps nXFromY.
    t = Solve({"", 1080, 1920, {{110, 190}, {975, 196}, {104, 1731}}}, status);
    ASSERT_EQ(SolveStatus::Solved, status);
    EXPECT_EQ(0, t.nYFromX);
    EXPECT_NE(0, t.nXFromY);
}

// The two cases sit on either side of a strict limit: 10 * 100 = 1000 is kept whole, while 7 * 143
// = 1001 becomes 100.1 and is truncated to 100.
TEST(SolveCalibration, ReductionDivisorAppliesAboveOneThousandOnly) {
    // With touch 2 at the origin the determinant is mx0*my1 - my0*mx1.
    const struct {
        Point touch0, touch1;
        std::int32_t divisor;
    } cases[] = {
        {{10, 0}, {0, 100}, 1000},  // exactly 1000: d = 1
        {{7, 0}, {0, 143}, 100},    // 1001: d = 10
    };
    Point targets[3];
    TargetCentres(1920, 1080, targets);
    for (const auto& c : cases) {
        const Point touches[3] = {c.touch0, c.touch1, {0, 0}};
        CalibrationTransform t{};
        ASSERT_EQ(SolveStatus::Solved, SolveCalibration(targets, touches, 1920, 1080, t));
        EXPECT_EQ(c.divisor, t.nDivisor);
    }
}

TEST(SolveCalibration, RefusalsSetOnlyTheDivisor) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // In the large client case each touch is off by (400, -300). The determinant 40000 * 40000 =
    // 1.6e9 fits, but the x constant is -400 times that, about -6.4e11.
    const SolveCase cases[] = {
        {"one point", 1920, 1080, {{500, 500}, {500, 500}, {500, 500}}, SolveStatus::Collinear},
        {"one line", 1920, 1080, {{100, 100}, {200, 200}, {300, 300}}, SolveStatus::Collinear},
        // The exact determinant is 2^32: its wrapped value 0 must not pass for collinear.
        // Mirrored: the determinant is -1319286, but C = -2801978496 does not fit.
        {"mirrored touches",
         1920,
         1080,
         {{1722, 104}, {195, 111}, {189, 975}},
         SolveStatus::OutOfRange},
        {"determinant wraps to zero",
         1920,
         1080,
         {{65536, 0}, {0, 65536}, {0, 0}},
         SolveStatus::OutOfRange},
        {"extreme touches",
         1920,
         1080,
         {{kMin, kMin}, {kMax, kMin}, {kMin, kMax}},
         SolveStatus::OutOfRange},
        // Determinant fits, but the constant term of a large client with a large error
        // does not.
        {"large client, large error",
         50000,
         50000,
         {{5400, 4700}, {45400, 4700}, {5400, 44700}},
         SolveStatus::OutOfRange},
        {"zero width", 0, 1080, {{196, 105}, {1732, 105}, {196, 969}}, SolveStatus::EmptyClient},
        {"negative height",
         1920,
         -1,
         {{196, 105}, {1732, 105}, {196, 969}},
         SolveStatus::EmptyClient},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SolveStatus status{};
        const CalibrationTransform t = Solve(c, status);
        EXPECT_EQ(c.status, status);
        // Every field except the divisor must still hold its sentinel; the divisor must be 0
        // whatever the reason for refusal.
        CalibrationTransform expected = kUntouched;
        expected.nDivisor = 0;
        EXPECT_EQ(expected, t);
    }
}

TEST(SolveCalibration, ProductsBeyond32BitsInsideAnExactNumeratorStillSolve) {
    // On a 50000-pixel client, tx*mx*my terms of C and F reach 10^13 while C and F are 0.
    const SolveCase c{
        "", 50000, 50000, {{5000, 5000}, {45000, 5000}, {5000, 45000}}, SolveStatus::Solved, {}};
    SolveStatus status{};
    const CalibrationTransform t = Solve(c, status);
    ASSERT_EQ(SolveStatus::Solved, status);
    // The determinant 1600000000 is below 2^31 and is divided by 10. The extra parentheses keep
    // the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((CalibrationTransform{160000000, 0, 0, 0, 160000000, 0, 160000000}), t);
}

// In the first case -4246733 / 132710 is about -32.0001, stored as -32000 at scale 1000. In the
// last, 1.004 has no exact float; the nearest lies slightly below, so the product falls just short
// of 1004 and truncates to 1003.
TEST(ComposeTouchParam, WorkedExamples) {
    const struct {
        const char* name;
        CalibrationTransform transform;
        CoefficientBlock block, expected;
    } cases[] = {
        {"offset onto identity",
         {132710, 0, -4246733, 0, 132710, 5971968, 132710},
         kIdentityBlock,
         {1000, 0, -32000, 0, 1000, 45000, 1000}},
        {"skew onto factory block",
         {132710, 0, -5204275, 604, 131932, -7712820, 131928},
         kFactoryBlock,
         {1006, 19, -44477, -24, 988, -48484, 1000}},
        {"identity re-expresses at scale 1000",
         {132710, 0, 0, 0, 132710, 0, 132710},
         kFactoryBlock,
         {1000, 19, -5000, -29, 988, 10000, 1000}},
        // Rounding can move a coefficient one toward zero even under the identity.
        {"identity loses one on 1004",
         {132710, 0, 0, 0, 132710, 0, 132710},
         {1004, 0, 0, 0, 1000, 0, 1000},
         {1003, 0, 0, 0, 1000, 0, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The composition overwrites its argument, so each case works on a copy.
        CoefficientBlock block = c.block;
        ASSERT_EQ(ComposeStatus::Composed, ComposeTouchParam(c.transform, block));
        EXPECT_EQ(c.expected, block);
    }
}

TEST(ComposeTouchParam, RefusalsLeaveTheBlockUntouched) {
    // Both diagonal fields equal the divisor, which makes the factors exactly 1, so a refusal
    // under it comes from the block alone.
    const CalibrationTransform identity{132710, 0, 0, 0, 132710, 0, 132710};
    const struct {
        const char* name;
        CalibrationTransform transform;
        CoefficientBlock block;
        ComposeStatus status;
    } cases[] = {
        {"scale zero",
         identity,
         {4100, 80, -20480, -120, 4050, 40960, 0},
         ComposeStatus::ScaleZero},
        {"coefficient times 1000 overflows",
         identity,
         {2147483647, 0, 0, 0, 1000, 0, 1},
         ComposeStatus::OutOfRange},
        {"divisor zero", {1, 0, 0, 0, 1, 0, 0}, kFactoryBlock, ComposeStatus::OutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoefficientBlock block = c.block;
        EXPECT_EQ(c.status, ComposeTouchParam(c.transform, block));
        EXPECT_EQ(c.block, block);
    }
}

// The minimum int32 is both the marker and the correct result for -2^31, so a caller cannot tell
// the two apart from the return value. The rows around 2^31 use neighbouring floats, which lie 128
// apart below it and 256 apart above it.
TEST(TruncateToInt32, TruncatesTowardZeroAndMarksWhatDoesNotFit) {
    const struct {
        float in;
        std::int32_t out;
    } cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {-0.5f, 0},
        {-4246733.0f, -4246733},
        {2147483520.0f, 2147483520},  // largest float below 2^31
        {-2147483648.0f, std::numeric_limits<std::int32_t>::min()},
        {2147483648.0f, std::numeric_limits<std::int32_t>::min()},
        {-2147483904.0f, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the input is printed to identify a failure.
        EXPECT_EQ(c.out, TruncateToInt32(c.in)) << c.in;
    }
}

TEST(ExactInt, DecidesTheSigned32BitRangeExactly) {
    const std::int64_t two32 = std::int64_t{1} << 32;
    EXPECT_TRUE(ExactInt(INT32_MAX).FitsInt32());
    EXPECT_TRUE(ExactInt(INT32_MIN).FitsInt32());
    // The addition is made in 64 bits, because INT32_MAX + 1 would overflow an int.
    EXPECT_FALSE(ExactInt(std::int64_t{INT32_MAX} + 1).FitsInt32());
    EXPECT_FALSE(ExactInt(std::int64_t{INT32_MIN} - 1).FitsInt32());
    EXPECT_FALSE(ExactInt(two32).FitsInt32());  // wraps to 0
    // (2^62) * (2^62) * 4 = 2^126 wraps to 0 in 64 bits but not here.
    const ExactInt big = ExactInt(std::int64_t{1} << 62) * ExactInt(std::int64_t{1} << 62);
    EXPECT_FALSE((big * 4).FitsInt32());
    // The difference comes back to -5 only if both 2^124 operands are held in full or wrapped
    // alike; the check above rules out wrapping.
    EXPECT_TRUE((big - big + (-5)).FitsInt32());
    EXPECT_EQ(-5, (big - big + (-5)).Wrapped32());
    // Through 2^64 and back: the low 64 bits alone would not tell.
    const ExactInt past64 = ExactInt(INT64_MAX) * 4;
    // The value is 2^65 - 4, whose low 64 bits read as -4 and would seem to fit.
    EXPECT_FALSE(past64.FitsInt32());
    EXPECT_TRUE((past64 - ExactInt(INT64_MAX) * 4 + 3).FitsInt32());
    // For a value that fits, Wrapped32 must return the value itself.
    EXPECT_EQ(3, (past64 - ExactInt(INT64_MAX) * 4 + 3).Wrapped32());
}

}  // namespace
}  // namespace calibration
