#include "calibration.h"

#include <initializer_list>

#include "exact_int.h"

#ifdef _MSC_VER
// Older MSVC contracts a*b+c under /fp:precise; every product must round on its own.
#pragma fp_contract(off)
#endif

namespace calibration {
namespace {

constexpr std::int32_t kDeviceUnits = 16383;
constexpr float kComposedScale = 1000.0f;

// The device's integer rules wrap at 32 bits. Computing exactly and refusing whatever
// leaves the range gives the wrapped value in every accepted case, and a refusal
// (instead of a silently wrong map) in every other.
bool FitsInt32(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
bool FitsInt32(const ExactInt& v) { return v.FitsInt32(); }
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }
std::int32_t Narrow(const ExactInt& v) { return v.Wrapped32(); }

// The determinant and Cramer's numerators: A*mx_i + B*my_i + C = Div*tx_i and
// D*mx_i + E*my_i + F = Div*ty_i.
template <typename Int>
struct Cramer {
    Int div;
    Int numerators[6];  // A, B, C, D, E, F
};

template <typename Int>
Cramer<Int> SolveExactly(const Point t[3], const Point m[3]) {
    const Int tx0 = t[0].x, ty0 = t[0].y, tx1 = t[1].x, ty1 = t[1].y, tx2 = t[2].x, ty2 = t[2].y;
    const Int mx0 = m[0].x, my0 = m[0].y, mx1 = m[1].x, my1 = m[1].y, mx2 = m[2].x, my2 = m[2].y;
    return {(mx0 - mx2) * (my1 - my2) - (my0 - my2) * (mx1 - mx2),
            {(tx0 - tx2) * (my1 - my2) - (tx1 - tx2) * (my0 - my2),
             (tx1 - tx2) * (mx0 - mx2) - (tx0 - tx2) * (mx1 - mx2),
             (tx0 * mx1 - tx1 * mx0) * my2 + (tx2 * mx0 - tx0 * mx2) * my1 +
                 (tx1 * mx2 - tx2 * mx1) * my0,
             (ty0 - ty2) * (my1 - my2) - (ty1 - ty2) * (my0 - my2),
             (ty1 - ty2) * (mx0 - mx2) - (ty0 - ty2) * (mx1 - mx2),
             (ty0 * mx1 - ty1 * mx0) * my2 + (ty2 * mx0 - ty0 * mx2) * my1 +
                 (ty1 * mx2 - ty2 * mx1) * my0}};
}

// Narrows the exact values, or says which refusal applies.
template <typename Int>
SolveStatus NarrowCramer(const Cramer<Int>& exact, std::int32_t& div, std::int32_t (&n)[6]) {
    if (!FitsInt32(exact.div)) return SolveStatus::OutOfRange;
    div = Narrow(exact.div);
    if (div == 0) return SolveStatus::Collinear;
    for (int i = 0; i < 6; ++i) {
        if (!FitsInt32(exact.numerators[i])) return SolveStatus::OutOfRange;
        n[i] = Narrow(exact.numerators[i]);
    }
    return SolveStatus::Solved;
}

// Below 2^20 in magnitude (every real screen), no term of the numerators passes 2^62,
// so 64-bit arithmetic is exact and the wide type is not needed.
bool FitsSixtyFourBitPath(const Point t[3], const Point m[3]) {
    constexpr std::int32_t kLimit = 1 << 20;
    for (int i = 0; i < 3; ++i) {
        for (std::int32_t v : {t[i].x, t[i].y, m[i].x, m[i].y}) {
            if (v <= -kLimit || v >= kLimit) return false;
        }
    }
    return true;
}

// True when trunc(value) is a signed 32-bit integer; false for NaN and infinities too.
bool TruncatesInRange(float value) { return value >= -2147483648.0f && value < 2147483648.0f; }

// Truncates all values into out, or leaves out untouched when any one would not fit.
template <int N>
bool StoreTruncated(const float (&values)[N], std::int32_t* const (&out)[N]) {
    for (float v : values) {
        if (!TruncatesInRange(v)) return false;
    }
    for (int i = 0; i < N; ++i) *out[i] = TruncateToInt32(values[i]);
    return true;
}

}  // namespace

std::int32_t TruncateToInt32(float value) {
    if (!TruncatesInRange(value)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

void TargetCentres(std::int32_t width, std::int32_t height, Point centres[3]) {
    const std::int32_t w = width / 10;
    const std::int32_t h = height / 10;
    centres[0] = {w, h};
    centres[1] = {width - w, h};
    centres[2] = {w, height - h};
}

SolveStatus SolveCalibration(const Point targets[3], const Point touches[3], std::int32_t width,
                             std::int32_t height, CalibrationTransform& transform) {
    const auto refuse = [&transform](SolveStatus status) {
        transform.nDivisor = 0;
        return status;
    };
    if (width < 1 || height < 1) return refuse(SolveStatus::EmptyClient);

    std::int32_t div = 0;
    std::int32_t n[6] = {};
    const SolveStatus exact =
        FitsSixtyFourBitPath(targets, touches)
            ? NarrowCramer(SolveExactly<std::int64_t>(targets, touches), div, n)
            : NarrowCramer(SolveExactly<ExactInt>(targets, touches), div, n);
    if (exact != SolveStatus::Solved) return refuse(exact);
    const std::int32_t a = n[0], b = n[1], c = n[2], d = n[3], e = n[4], f = n[5];

    // Whole-number unit factors from pixels to device units; the fractions are dropped
    // on purpose, the device has always been calibrated this way.
    const std::int32_t kXY = height / width;
    const std::int32_t kX = kDeviceUnits / width;
    const std::int32_t kYX = width / height;
    const std::int32_t kY = kDeviceUnits / height;

    const float reduction = static_cast<float>(div) > 1000.0f ? 10.0f : 1.0f;

    const float fields[7] = {
        static_cast<float>(a) / reduction,
        (static_cast<float>(b) * static_cast<float>(kXY)) / reduction,
        (static_cast<float>(c) * static_cast<float>(kX)) / reduction,
        (static_cast<float>(d) * static_cast<float>(kYX)) / reduction,
        static_cast<float>(e) / reduction,
        (static_cast<float>(f) * static_cast<float>(kY)) / reduction,
        static_cast<float>(div) / reduction,
    };
    CalibrationTransform solved = transform;
    std::int32_t* const out[7] = {&solved.nXFromX, &solved.nXFromY, &solved.nXOffset,
                                  &solved.nYFromX, &solved.nYFromY, &solved.nYOffset,
                                  &solved.nDivisor};
    if (!StoreTruncated(fields, out)) return refuse(SolveStatus::OutOfRange);
    transform = solved;
    return SolveStatus::Solved;
}

ComposeStatus ComposeTouchParam(const CalibrationTransform& transform, CoefficientBlock& block) {
    if (block.nMapScale == 0) return ComposeStatus::ScaleZero;

    const float s = static_cast<float>(block.nMapScale);
    const float p[6] = {
        static_cast<float>(block.nMapXFromX) / s,  static_cast<float>(block.nMapXFromY) / s,
        static_cast<float>(block.nMapXOffset) / s, static_cast<float>(block.nMapYFromX) / s,
        static_cast<float>(block.nMapYFromY) / s,  static_cast<float>(block.nMapYOffset) / s,
    };
    const float q = static_cast<float>(transform.nDivisor);
    const float t[6] = {
        static_cast<float>(transform.nXFromX) / q,  static_cast<float>(transform.nXFromY) / q,
        static_cast<float>(transform.nXOffset) / q, static_cast<float>(transform.nYFromX) / q,
        static_cast<float>(transform.nYFromY) / q,  static_cast<float>(transform.nYOffset) / q,
    };

    // new = T * P as 3x3 homogeneous maps: the correction applied after the device's map.
    const float r[6] = {
        t[0] * p[0] + t[1] * p[3], t[0] * p[1] + t[1] * p[4], (t[0] * p[2] + t[1] * p[5]) + t[2],
        t[3] * p[0] + t[4] * p[3], t[3] * p[1] + t[4] * p[4], (t[3] * p[2] + t[4] * p[5]) + t[5],
    };
    const float scaled[6] = {kComposedScale * r[0], kComposedScale * r[1], kComposedScale * r[2],
                             kComposedScale * r[3], kComposedScale * r[4], kComposedScale * r[5]};
    CoefficientBlock composed = block;
    std::int32_t* const out[6] = {&composed.nMapXFromX,  &composed.nMapXFromY,
                                  &composed.nMapXOffset, &composed.nMapYFromX,
                                  &composed.nMapYFromY,  &composed.nMapYOffset};
    if (!StoreTruncated(scaled, out)) return ComposeStatus::OutOfRange;
    composed.nMapScale = static_cast<std::int32_t>(kComposedScale);
    block = composed;
    return ComposeStatus::Composed;
}

}  // namespace calibration
