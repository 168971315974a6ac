// ZorvaneRecord: backs up, restores and shows the touch device's calibration, the way back
// after a calibration that went wrong. Takes any file name Windows can store, long ones too.
#include <windows.h>

#include <string>

#include "record_commands.h"
#include "device/touch_device.h"

namespace {

constexpr const char kUsage[] =
    "usage: ZorvaneRecord save FILE     back up the device's calibration to FILE,\n"
    "                                   a new file: an existing one is never replaced\n"
    "       ZorvaneRecord backup FOLDER save it to a new file in FOLDER named after\n"
    "                                   the time, and print the file's name\n"
    "       ZorvaneRecord restore FILE  put the calibration saved in FILE back on the\n"
    "                                   device, and check that the device kept it\n"
    "       ZorvaneRecord show          print the device's touch parameters decoded\n"
    "\n"
    "Exit code 0: done; 1: failed, and why on one line; 2: this usage.\n";

// Text to a console as wide characters (so any name shows as it is), to a file or pipe
// as UTF-8 with Windows line ends.
void Write(DWORD stream, const std::string& utf8) {
    if (utf8.empty()) return;
    const HANDLE handle = ::GetStdHandle(stream);
    DWORD mode = 0, written = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                               static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                              size);
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        std::string text;  // Windows text: lines end in CR LF
        for (char c : utf8) text += c == '\n' ? "\r\n" : std::string(1, c);
        ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

int Run(int argc, wchar_t** argv, CommandOutput& output) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    TouchDevice device;
    if (command == L"save" && argc == 3) return SaveCommand(device, argv[2], output);
    if (command == L"backup" && argc == 3) return BackupCommand(device, argv[2], output);
    if (command == L"restore" && argc == 3) return RestoreCommand(device, argv[2], output);
    if (command == L"show" && argc == 2) return ShowCommand(device, output);
    output.errors += kUsage;
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CommandOutput output;
    const int code = Run(argc, argv, output);
    Write(STD_OUTPUT_HANDLE, output.out);
    Write(STD_ERROR_HANDLE, output.errors);
    return code;
}
