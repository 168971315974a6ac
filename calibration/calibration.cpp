#include "calibration.h"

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
bool StoreExact(const ExactInt& exact, std::int32_t& out) {
    if (!exact.FitsInt32()) return false;
    out = exact.Wrapped32();
    return true;
}

// True when trunc(value) is a signed 32-bit integer; false for NaN and infinities too.
bool TruncatesInRange(float value) {
    return value >= -2147483648.0f && value < 2147483648.0f;
}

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

    const ExactInt tx0 = targets[0].x, ty0 = targets[0].y;
    const ExactInt tx1 = targets[1].x, ty1 = targets[1].y;
    const ExactInt tx2 = targets[2].x, ty2 = targets[2].y;
    const ExactInt mx0 = touches[0].x, my0 = touches[0].y;
    const ExactInt mx1 = touches[1].x, my1 = touches[1].y;
    const ExactInt mx2 = touches[2].x, my2 = touches[2].y;

    std::int32_t div = 0;
    if (!StoreExact((mx0 - mx2) * (my1 - my2) - (my0 - my2) * (mx1 - mx2), div)) {
        return refuse(SolveStatus::OutOfRange);
    }
    if (div == 0) return refuse(SolveStatus::Collinear);

    // Cramer's rule: A*mx_i + B*my_i + C = Div*tx_i, D*mx_i + E*my_i + F = Div*ty_i.
    std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    const bool numeratorsFit =
        StoreExact((tx0 - tx2) * (my1 - my2) - (tx1 - tx2) * (my0 - my2), a) &&
        StoreExact((tx1 - tx2) * (mx0 - mx2) - (tx0 - tx2) * (mx1 - mx2), b) &&
        StoreExact((tx0 * mx1 - tx1 * mx0) * my2 + (tx2 * mx0 - tx0 * mx2) * my1 +
                       (tx1 * mx2 - tx2 * mx1) * my0,
                   c) &&
        StoreExact((ty0 - ty2) * (my1 - my2) - (ty1 - ty2) * (my0 - my2), d) &&
        StoreExact((ty1 - ty2) * (mx0 - mx2) - (ty0 - ty2) * (mx1 - mx2), e) &&
        StoreExact((ty0 * mx1 - ty1 * mx0) * my2 + (ty2 * mx0 - ty0 * mx2) * my1 +
                       (ty1 * mx2 - ty2 * mx1) * my0,
                   f);
    if (!numeratorsFit) return refuse(SolveStatus::OutOfRange);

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
        static_cast<float>(block.nMapXFromX) / s, static_cast<float>(block.nMapXFromY) / s,
        static_cast<float>(block.nMapXOffset) / s, static_cast<float>(block.nMapYFromX) / s,
        static_cast<float>(block.nMapYFromY) / s, static_cast<float>(block.nMapYOffset) / s,
    };
    const float q = static_cast<float>(transform.nDivisor);
    const float t[6] = {
        static_cast<float>(transform.nXFromX) / q, static_cast<float>(transform.nXFromY) / q,
        static_cast<float>(transform.nXOffset) / q, static_cast<float>(transform.nYFromX) / q,
        static_cast<float>(transform.nYFromY) / q, static_cast<float>(transform.nYOffset) / q,
    };

    // new = T * P as 3x3 homogeneous maps: the correction applied after the device's map.
    const float r[6] = {
        t[0] * p[0] + t[1] * p[3],
        t[0] * p[1] + t[1] * p[4],
        (t[0] * p[2] + t[1] * p[5]) + t[2],
        t[3] * p[0] + t[4] * p[3],
        t[3] * p[1] + t[4] * p[4],
        (t[3] * p[2] + t[4] * p[5]) + t[5],
    };
    const float scaled[6] = {kComposedScale * r[0], kComposedScale * r[1], kComposedScale * r[2],
                             kComposedScale * r[3], kComposedScale * r[4], kComposedScale * r[5]};
    CoefficientBlock composed = block;
    std::int32_t* const out[6] = {&composed.nMapXFromX, &composed.nMapXFromY,
                                  &composed.nMapXOffset, &composed.nMapYFromX,
                                  &composed.nMapYFromY, &composed.nMapYOffset};
    if (!StoreTruncated(scaled, out)) return ComposeStatus::OutOfRange;
    composed.nMapScale = static_cast<std::int32_t>(kComposedScale);
    block = composed;
    return ComposeStatus::Composed;
}

}  // namespace calibration
