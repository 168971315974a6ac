#include "sim_settings.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

// From the process environment itself, which SetEnvironmentVariable changes too.
bool ReadVariable(const char* name, std::string& value) {
    char buffer[1024];
    const DWORD length = ::GetEnvironmentVariableA(name, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer) return false;
    value.assign(buffer, length);
    return true;
}

void ReportBadValue(const char* name, const std::string& value, const char* expected,
                    const char* fallback) {
    std::fprintf(stderr, "ZorvaneLib simulator: %s='%s' is not %s; using %s\n", name,
                 value.c_str(), expected, fallback);
    std::fflush(stderr);
}

}  // namespace

Settings ReadSettings(const std::string& defaultRecordPath) {
    Settings settings;
    settings.recordPath = defaultRecordPath;
    std::string value;
    if (ReadVariable("ZORVANE_SIM_RECORD", value)) settings.recordPath = value;

    if (ReadVariable("ZORVANE_SIM_DEVICES", value)) {
        errno = 0;
        char* end = nullptr;
        const long count = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || *end != '\0' || errno == ERANGE || count < INT_MIN ||
            count > INT_MAX) {
            ReportBadValue("ZORVANE_SIM_DEVICES", value, "a whole number", "1");
        } else {
            settings.devices = static_cast<int>(count);
        }
    }

    if (ReadVariable("ZORVANE_SIM_DELIVERY", value)) {
        if (value == "post") {
            settings.delivery = Delivery::Post;
        } else if (value == "send") {
            settings.delivery = Delivery::Send;
        } else if (value == "sync") {
            settings.delivery = Delivery::Sync;
        } else {
            ReportBadValue("ZORVANE_SIM_DELIVERY", value, "post, send or sync", "post");
        }
    }

    if (ReadVariable("ZORVANE_SIM_FAULT", value)) {
        if (value == "none") {
            settings.fault = Fault::None;
        } else if (value == "no-record") {
            settings.fault = Fault::NoRecord;
        } else if (value == "write-lost") {
            settings.fault = Fault::WriteLost;
        } else {
            ReportBadValue("ZORVANE_SIM_FAULT", value, "none, no-record or write-lost", "none");
        }
    }

    if (ReadVariable("ZORVANE_SIM_LOG", value)) settings.logPath = value;
    return settings;
}

}  // namespace sim
