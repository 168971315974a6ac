#include "sim_settings.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "device/record_file.h"

namespace sim {
namespace {

// From the process environment itself, which SetEnvironmentVariable changes too. Unset
// and empty are the same: no value.
bool ReadVariable(const wchar_t* name, std::wstring& value) {
    for (DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0); size > 1;) {
        std::wstring buffer(size, L'\0');
        const DWORD length = ::GetEnvironmentVariableW(name, &buffer[0], size);
        if (length == 0) return false;
        if (length < size) {
            buffer.resize(length);
            value = buffer;
            return true;
        }
        size = length;  // it grew meanwhile
    }
    return false;
}

void ReportBadValue(const char* name, const std::string& value, const char* expected,
                    const char* fallback) {
    std::fprintf(stderr, "ZorvaneLib simulator: %s='%s' is not %s; using %s\n", name,
                 value.c_str(), expected, fallback);
    std::fflush(stderr);
}

}  // namespace

Settings ReadSettings(const std::wstring& defaultRecordPath) {
    Settings settings;
    settings.recordPath = defaultRecordPath;
    std::wstring wide;
    if (ReadVariable(L"ZORVANE_SIM_RECORD", wide)) settings.recordPath = wide;
    if (ReadVariable(L"ZORVANE_SIM_LOG", wide)) settings.logPath = wide;

    if (ReadVariable(L"ZORVANE_SIM_DEVICES", wide)) {
        const std::string value = Utf8(wide);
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

    if (ReadVariable(L"ZORVANE_SIM_DELIVERY", wide)) {
        const std::string value = Utf8(wide);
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

    if (ReadVariable(L"ZORVANE_SIM_FAULT", wide)) {
        const std::string value = Utf8(wide);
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
    return settings;
}

}  // namespace sim
