// ZorvaneCheck's command line. Portable: parsed and tested anywhere.
#pragma once

#include <string>
#include <vector>

// The largest error that passes when none is given, in pixels: tslib's.
constexpr double kDefaultTolerancePixels = 10;

struct CheckOptions {
    double tolerance = kDefaultTolerancePixels;  // the largest error that passes
    bool toleranceInMm = false;   // tolerance in millimetres of the screen, not pixels
    std::wstring reportPath;      // empty: no report
    std::wstring outcomePath;     // the run's outcome here, not as the last result: a script's
    unsigned timeoutSeconds = 0;  // 0: wait for touches as long as it takes
    bool improve = false;         // improve without asking when outside the tolerance
    bool validateOnly = false;    // judge the command line, then end: for scripts
    bool drawTest = false;        // the draw test alone, instead of the check
};

struct ParsedOptions {
    bool ok = false;
    bool help = false;
    CheckOptions options;
    std::string error;  // why the command line was refused
};

// The arguments after the program's name.
ParsedOptions ParseCheckOptions(const std::vector<std::wstring>& arguments);

// The usage, with the default tolerance in it.
std::string CheckUsage();
