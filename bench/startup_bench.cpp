// Start-up of the calibration program against a bare dialog program on the same template,
// both under the same Wine prefix, runs alternating. One run: process start until its
// maximised window is on screen (the first target is drawn before the window handles
// anything else), then Exit, until the process has ended. Prints medians and the ratio;
// then one full calibration run of the program (three touches) and its peak working set.
// Usage: startup_bench PROGRAM BASELINE [RUNS]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND hWnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == search->pid && ::IsWindowVisible(hWnd) && ::IsZoomed(hWnd)) {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForBoard(const PROCESS_INFORMATION& process) {
    Search search{process.dwProcessId, nullptr};
    while (!search.found) {
        if (::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
        ::EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
        if (!search.found) ::Sleep(1);
    }
    return search.found;
}

bool Start(const std::string& program, PROCESS_INFORMATION& process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + program + "\"";
    return ::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process) != FALSE;
}

void Finish(PROCESS_INFORMATION& process) {
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

// Seconds from process start to its end, Exit posted as soon as the board shows.
double TimeOneRun(const std::string& program) {
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!Start(program, process)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    if (const HWND board = WaitForBoard(process)) {
        ::PostMessageA(board, WM_COMMAND, MAKEWPARAM(6, BN_CLICKED), 0);
    }
    ::WaitForSingleObject(process.hProcess, 30000);
    const double elapsed = Now() - start;
    Finish(process);
    return elapsed;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A whole calibration as a user does it; the peak working set just before OK.
SIZE_T PeakWorkingSetOfACalibration(const std::string& program) {
    PROCESS_INFORMATION process{};
    if (!Start(program, process)) return 0;
    const HWND board = WaitForBoard(process);
    SIZE_T peak = 0;
    if (board) {
        RECT client;
        ::GetClientRect(board, &client);
        const int w = client.right, h = client.bottom;
        const POINT targets[3] = {{w / 10 + 3, h / 10 - 2}, {w - w / 10 - 4, h / 10 + 1},
                                  {w / 10 + 2, h - h / 10 + 3}};
        for (const POINT& t : targets) {
            ::SendMessageA(board, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(t.x, t.y));
            ::SendMessageA(board, WM_LBUTTONUP, 0, MAKELPARAM(t.x, t.y));
        }
        PROCESS_MEMORY_COUNTERS counters{};
        if (::GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
            peak = counters.PeakWorkingSetSize;
        }
        ::PostMessageA(board, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
    }
    Finish(process);
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM BASELINE [RUNS]\n");
        return 2;
    }
    const std::string program = argv[1], baseline = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    TimeOneRun(program);  // warm the prefix and the file cache for both
    TimeOneRun(baseline);
    std::vector<double> programTimes, baselineTimes;
    for (int i = 0; i < runs; ++i) {
        programTimes.push_back(TimeOneRun(program));
        baselineTimes.push_back(TimeOneRun(baseline));
    }
    const double p = Median(programTimes), b = Median(baselineTimes);
    std::printf("start-up to first target, then Exit (median of %d, alternating):\n", runs);
    std::printf("  calibration program %.1f ms, bare dialog %.1f ms, ratio %.3f (goal <= 1.15)\n",
                p * 1000, b * 1000, p / b);
    const SIZE_T peak = PeakWorkingSetOfACalibration(program);
    std::printf("peak working set of a calibration run: %.1f MiB\n", peak / (1024.0 * 1024.0));
    return 0;
}
