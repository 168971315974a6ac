// Three-point touch calibration arithmetic: pure integer and single-precision math,
// bit-exact on every target. Knows nothing of windows or devices.
#pragma once

#include <cstdint>

namespace calibration {

// A client-area pixel position (same layout as the Win32 POINT).
struct Point {
    std::int32_t x;
    std::int32_t y;
};

// Correction in device units: x' = (nXFromX*x + nXFromY*y + nXOffset) / nDivisor, likewise y'.
struct CalibrationTransform {
    std::int32_t nXFromX;
    std::int32_t nXFromY;
    std::int32_t nXOffset;
    std::int32_t nYFromX;
    std::int32_t nYFromY;
    std::int32_t nYOffset;
    std::int32_t nDivisor;
};

// The device's present raw-to-reported map; every field is divided by nMapScale.
struct CoefficientBlock {
    std::int32_t nMapXFromX;
    std::int32_t nMapXFromY;
    std::int32_t nMapXOffset;
    std::int32_t nMapYFromX;
    std::int32_t nMapYFromY;
    std::int32_t nMapYOffset;
    std::int32_t nMapScale;
};

// Each struct's seven fields in order, with their names: one list for all the code that
// treats them alike (records, reports, equality, printing).
template <typename Struct>
struct Field {
    const char* name;
    std::int32_t Struct::*member;
};
inline constexpr Field<CalibrationTransform> kTransformFields[7] = {
    {"nXFromX", &CalibrationTransform::nXFromX},   {"nXFromY", &CalibrationTransform::nXFromY},
    {"nXOffset", &CalibrationTransform::nXOffset}, {"nYFromX", &CalibrationTransform::nYFromX},
    {"nYFromY", &CalibrationTransform::nYFromY},   {"nYOffset", &CalibrationTransform::nYOffset},
    {"nDivisor", &CalibrationTransform::nDivisor}};
inline constexpr Field<CoefficientBlock> kBlockFields[7] = {
    {"nMapXFromX", &CoefficientBlock::nMapXFromX},
    {"nMapXFromY", &CoefficientBlock::nMapXFromY},
    {"nMapXOffset", &CoefficientBlock::nMapXOffset},
    {"nMapYFromX", &CoefficientBlock::nMapYFromX},
    {"nMapYFromY", &CoefficientBlock::nMapYFromY},
    {"nMapYOffset", &CoefficientBlock::nMapYOffset},
    {"nMapScale", &CoefficientBlock::nMapScale}};

template <typename Struct>
bool SameFields(const Struct& a, const Struct& b, const Field<Struct> (&fields)[7]) {
    for (const Field<Struct>& field : fields) {
        if (a.*field.member != b.*field.member) return false;
    }
    return true;
}

inline bool operator==(const CalibrationTransform& a, const CalibrationTransform& b) {
    return SameFields(a, b, kTransformFields);
}

inline bool operator==(const CoefficientBlock& a, const CoefficientBlock& b) {
    return SameFields(a, b, kBlockFields);
}

enum class SolveStatus {
    Solved,
    Collinear,    // the touches span no triangle
    OutOfRange,   // an exact value leaves the signed 32-bit range: the map would be wrong
    EmptyClient,  // width or height below 1
};

enum class ComposeStatus {
    Composed,
    ScaleZero,   // the block cannot be read as a map
    OutOfRange,  // a new field leaves the signed 32-bit range (or is not finite)
};

// Single precision to signed 32-bit, truncating toward zero. NaN and values outside
// the range give INT32_MIN, as the x86 conversion does; callers range-check first.
std::int32_t TruncateToInt32(float value);

// Solves the correction that carries touches[i] onto targets[i]. On any refusal
// nDivisor is set to 0 and the other six fields are left as they were.
SolveStatus SolveCalibration(const Point targets[3], const Point touches[3], std::int32_t width,
                             std::int32_t height, CalibrationTransform& transform);

// Rewrites block as the correction applied after the block's own map, at scale 1000.
// On refusal the block is left untouched.
ComposeStatus ComposeTouchParam(const CalibrationTransform& transform, CoefficientBlock& block);

// The three targets of a client area, in target order: each a tenth of the size in from
// its corners. Shared by the board that draws them and the commit that solves for them.
void TargetCentres(std::int32_t width, std::int32_t height, Point centres[3]);

}  // namespace calibration
