#include "check_options.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

std::string CheckUsage() {
    char tolerance[16];
    std::snprintf(tolerance, sizeof tolerance, "%g", kDefaultTolerancePixels);
    return std::string(
               "usage: ZorvaneCheck [--tolerance N | Nmm] [--report FILE] [--timeout SECONDS]\n"
               "                    [--improve] [--outcome FILE] [--validate]\n"
               "       ZorvaneCheck --draw [--report FILE] [--validate]\n"
               "Shows nine targets in turn and measures where each touch lands.\n"
               "  --tolerance N    the largest error that passes, in pixels (default ") +
           tolerance +
           "), or in\n"
           "                   millimetres with mm after the number (5mm)\n"
           "  --report FILE    append to FILE (CSV, a header when new): for a check, one row\n"
           "                   per target; for a draw test, whether alone or opened from\n"
           "                   the check, a summary row and one row per break, stuck\n"
           "                   touch and strip of breaks\n"
           "  --timeout S      close after S seconds without a touch\n"
           "  --outcome FILE   write the run's outcome row to FILE, replacing it, instead\n"
           "                   of the machine's last result: for a script that reports the\n"
           "                   run as its own\n"
           "  --improve        when outside the tolerance, improve the calibration without\n"
           "                   asking, then check again\n"
           "  --draw           the draw test alone: draw over the screen to find strips\n"
           "                   where touches break and touches nobody makes\n"
           "  --validate       only judge the other arguments, the report's path too, and\n"
           "                   end: exit code 0 when they would be taken, 2 when not\n"
           "Exit code 0: within the tolerance; 1: outside it; 2: this usage; 3: no check\n"
           "completed and nothing written; 4: outside it, and the touch device failed the\n"
           "improvement; 5: an improvement or a put-back was written and no check\n"
           "completed since (the new calibration is not checked); 7: an improvement was\n"
           "written and the touch device did not confirm it in time (it may have\n"
           "changed), and no check completed since; 8: within the tolerance, and the\n"
           "report could not be written. The verdict is the last check's completed since\n"
           "the last write.\n"
           "With --draw: 0: no break and no stuck touch; 6: a break or a stuck touch found;\n"
           "8: nothing found, and the report could not be written.\n";
}

namespace {

// The argument as plain ASCII, or empty when it holds anything else.
std::string Ascii(const std::wstring& text) {
    std::string ascii;
    for (const wchar_t c : text) {
        if (c <= 0 || c > 127) return {};
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// The argument in UTF-8, for naming it in a refusal whatever its letters.
std::string Named(const std::wstring& text) {
    std::string utf8;
    for (const wchar_t wide : text) {
        const auto c = static_cast<std::uint32_t>(wide);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Digits with an optional fraction, nothing else: no sign, space, exponent or hex, which
// strtod would take.
bool ParseNumber(const std::string& text, double& value) {
    std::size_t digits = 0, point = 0, afterPoint = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            (point ? afterPoint : digits)++;
        } else if (c == '.' && !point) {
            point = 1;
        } else {
            return false;
        }
    }
    if (digits == 0 || (point && afterPoint == 0)) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

ParsedOptions Refuse(const std::string& error) {
    ParsedOptions parsed;
    parsed.error = error;
    return parsed;
}

}  // namespace

ParsedOptions ParseCheckOptions(const std::vector<std::wstring>& arguments) {
    ParsedOptions parsed;
    bool checkOnly = false;  // an option of the check's alone was given
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& name = arguments[i];
        if (name == L"--help" || name == L"-h" || name == L"/?") {
            parsed.help = true;
            return parsed;
        }
        if (name == L"--improve") {
            parsed.options.improve = true;
            checkOnly = true;
            continue;
        }
        if (name == L"--validate") {
            parsed.options.validateOnly = true;
            continue;
        }
        if (name == L"--draw") {
            parsed.options.drawTest = true;
            continue;
        }
        if (name != L"--tolerance" && name != L"--report" && name != L"--timeout" &&
            name != L"--outcome") {
            return Refuse("unknown argument " + Named(name));
        }
        if (i + 1 == arguments.size()) return Refuse(Ascii(name) + " needs a value");
        const std::wstring& value = arguments[++i];
        if (name != L"--report") checkOnly = true;
        if (name == L"--report" || name == L"--outcome") {
            if (value.empty()) return Refuse(Ascii(name) + " needs a file name");
            (name == L"--report" ? parsed.options.reportPath : parsed.options.outcomePath) = value;
        } else if (name == L"--tolerance") {
            std::string number = Ascii(value);
            const bool mm = number.size() > 2 && number.compare(number.size() - 2, 2, "mm") == 0;
            if (mm) number.resize(number.size() - 2);
            double tolerance = 0;
            if (!ParseNumber(number, tolerance) || tolerance <= 0) {
                return Refuse("--tolerance takes pixels above 0 or millimetres (2mm), not " +
                              (Ascii(value).empty() ? std::string("that") : Ascii(value)));
            }
            parsed.options.tolerance = tolerance;
            parsed.options.toleranceInMm = mm;
        } else {
            double seconds = 0;
            if (!ParseNumber(Ascii(value), seconds) || seconds < 1 || seconds > 86400 ||
                seconds != std::floor(seconds)) {
                return Refuse("--timeout takes whole seconds from 1 to 86400");
            }
            parsed.options.timeoutSeconds = static_cast<unsigned>(seconds);
        }
    }
    // The draw test measures no targets: what only the check uses is no option of it.
    if (parsed.options.drawTest && checkOnly) {
        return Refuse("--draw takes only --report and --validate");
    }
    parsed.ok = true;
    return parsed;
}
