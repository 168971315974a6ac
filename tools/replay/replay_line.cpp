/*
 * Takes one text case through to the numbers a calibration would write: split into tokens, count,
 * parse, find the targets, solve for the correction, compose it with the present block, print
 * both. Each stage returns early when it cannot go on, so a later one sees only values that passed
 * the earlier ones. A case the arithmetic turns down is still well-formed; only a wrong count or a
 * bad integer is not. Nothing is kept between calls.
 */
#include "replay_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "calibration/calibration.h"

namespace replay {
namespace {

// Two for the client size, six for the touches, seven for the block with its scale.
constexpr std::size_t kFieldCount = 15;

LineResult Error(int lineNumber, const std::string& what) {
    return {false, "error: line " + std::to_string(lineNumber) + ": " + what};
}

// Parses one whitespace-separated token as a signed 32-bit decimal integer.
bool ParseInt32(const std::string& token, std::int32_t& out) {
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would fail a good token.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(token.c_str(), &end, 10);
    // No digits leaves end at the start; "12x" and "1.5" leave it on the first character not used.
    if (end == token.c_str() || *end != '\0' || errno == ERANGE) return false;
    // long long holds more than 32 bits: 2147483648 gets this far and is refused, -2147483648
    // passes. On failure out is left alone.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::string Join(const std::int32_t* values, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) s += ' ';
        s += std::to_string(values[i]);
    }
    return s;
}

}  // namespace

const char* const kUsage =
    "usage: calibration-replay < cases\n"
    "\n"
    "Shows what a calibration would write to the touch device, without a device.\n"
    "Each input line is one case of 15 whitespace-separated integers:\n"
    "\n"
    "    W H mx0 my0 mx1 my1 mx2 my2 b0 b1 b2 b3 b4 b5 scale\n"
    "\n"
    "  W H          the board's client size in pixels\n"
    "  mxK myK      where the touch for target K landed (K = 0, 1, 2), client pixels;\n"
    "               the targets are T0 = (W/10, H/10), T1 = (W - W/10, H/10),\n"
    "               T2 = (W/10, H - H/10)\n"
    "  b0..b5 scale the device's present coefficient block and its scale\n"
    "\n"
    "Each case prints one line:\n"
    "\n"
    "    t0 t1 t2 t3 t4 t5 t6 -> n0 n1 n2 n3 n4 n5 n6\n"
    "\n"
    "the seven fields of the correction (the last is its divisor), then the block that\n"
    "would be written with its scale; or 'collinear' (the touches lie on one line),\n"
    "'out-of-range' (a value leaves the signed 32-bit range), 'scale-zero' (the block's\n"
    "scale is 0), 'empty-client' (W or H below 1); in those cases nothing would be\n"
    "written. A malformed line prints 'error: line N: ...'. Blank lines and lines\n"
    "starting with '#' are skipped.\n"
    "\n"
    "Exit status: 0 when every line was well-formed, 1 otherwise.\n";

LineResult ReplayLine(const std::string& line, int lineNumber) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    // Leading blanks are gone by now, so an indented '#' also starts a comment. The empty test
    // must come first, as front() needs a token.
    if (tokens.empty() || tokens.front()[0] == '#') return {true, ""};
    if (tokens.size() != kFieldCount) {
        return Error(lineNumber, "expected " + std::to_string(kFieldCount) + " integers, got " +
                                     std::to_string(tokens.size()));
    }
    std::int32_t v[kFieldCount];
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!ParseInt32(tokens[i], v[i])) {
            return Error(lineNumber, "'" + tokens[i] + "' is not a signed 32-bit integer");
        }
    }

    const std::int32_t width = v[0], height = v[1];
    calibration::Point targets[3];
    // The size is not checked here: a width or height below 1 comes back from SolveCalibration as
    // EmptyClient.
    calibration::TargetCentres(width, height, targets);
    const calibration::Point touches[3] = {{v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
    calibration::CalibrationTransform transform{};
    switch (calibration::SolveCalibration(targets, touches, width, height, transform)) {
        case calibration::SolveStatus::Solved: break;
        case calibration::SolveStatus::Collinear: return {true, "collinear"};
        case calibration::SolveStatus::OutOfRange: return {true, "out-of-range"};
        case calibration::SolveStatus::EmptyClient: return {true, "empty-client"};
    }
    // Goes in with the device's present values and comes out with those to be written, which n
    // collects below.
    calibration::CoefficientBlock block{v[8], v[9], v[10], v[11], v[12], v[13], v[14]};
    switch (calibration::ComposeTouchParam(transform, block)) {
        case calibration::ComposeStatus::Composed: break;
        case calibration::ComposeStatus::ScaleZero: return {true, "scale-zero"};
        case calibration::ComposeStatus::OutOfRange: return {true, "out-of-range"};
    }
    std::int32_t t[7], n[7];
    // The two tables of member pointers set the order in which the fields are printed.
    for (int i = 0; i < 7; ++i) {
        t[i] = transform.*calibration::kTransformFields[i].member;
        n[i] = block.*calibration::kBlockFields[i].member;
    }
    return {true, Join(t, 7) + " -> " + Join(n, 7)};
}

}  // namespace replay
