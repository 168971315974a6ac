/*
 * Turns five text settings into one mounting, starting from a default one, so an unset or empty
 * setting leaves its default in place. Each value is fetched through the caller's lookup and
 * checked in turn, and the first bad one ends the reading with its name and text in the error. The
 * mounting may be partly filled by then, so it counts only when the result is true.
 */
#include "mounting_settings.h"

#include <cmath>
#include <cstdlib>

namespace {

// strtod must use the whole text, so "1.5x" fails; "inf" and "nan" parse but are turned away as
// not finite.
bool Number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

// "A,B" into two numbers.
bool Pair(const std::string& text, double& a, double& b) {
    // Splits at the first comma, so "1,2,3" fails: its second part, "2,3", is no single number.
    const std::size_t comma = text.find(',');
    return comma != std::string::npos && Number(text.substr(0, comma), a) &&
           Number(text.substr(comma + 1), b);
}

}  // namespace

bool ReadMounting(const std::function<const char*(const char*)>& variable,
                  touch_model::Mounting& mounting, std::string& error) {
    const auto value = [&](const char* name) {
        const char* text = variable(name);
        return std::string(text ? text : "");
    };
    mounting = touch_model::Mounting{};
    const std::string offset = value("ZORVANE_SIM_OFFSET");
    if (!offset.empty() && !Pair(offset, mounting.offsetXPixels, mounting.offsetYPixels)) {
        error = "ZORVANE_SIM_OFFSET must be X,Y in pixels, not '" + offset + "'";
        return false;
    }
    const std::string scale = value("ZORVANE_SIM_SCALE");
    if (!scale.empty() && (!Pair(scale, mounting.scaleX, mounting.scaleY) || mounting.scaleX <= 0 ||
                           mounting.scaleY <= 0)) {
        error = "ZORVANE_SIM_SCALE must be SX,SY above 0, not '" + scale + "'";
        return false;
    }
    const std::string rotation = value("ZORVANE_SIM_ROTATION");
    if (!rotation.empty() && !Number(rotation, mounting.rotationDegrees)) {
        error = "ZORVANE_SIM_ROTATION must be degrees, not '" + rotation + "'";
        return false;
    }
    const std::string mirror = value("ZORVANE_SIM_MIRROR");
    if (!mirror.empty() && mirror != "0" && mirror != "1") {
        error = "ZORVANE_SIM_MIRROR must be 0 or 1, not '" + mirror + "'";
        return false;
    }
    mounting.mirror = mirror == "1";
    const std::string raw = value("ZORVANE_SIM_RAW");
    if (!raw.empty() && !touch_model::ParseRawMax(raw, mounting.rawMax)) {
        error =
            "ZORVANE_SIM_RAW must be the highest raw reading, 255 to 1048575, not '" + raw + "'";
        return false;
    }
    return true;
}
