// Loading the device library on a Windows without the search flags (7 without the update
// that added them): by absolute path from the program's folder, then the system folder,
// and never from the current folder or PATH. The answer to "has this system the flags?"
// is the seam; each case runs with both answers.
#include <gtest/gtest.h>

#include <string>

#include "device/runtime_library.h"

namespace {

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    return std::wstring(folder, ::GetSystemDirectoryW(folder, MAX_PATH));
}

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH];
    return std::wstring(path, ::GetModuleFileNameW(module, path, MAX_PATH));
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A copy of the simulated frame planted beside this program (in planted/), the only
// library this program's folder holds: the tests copy it where each case needs it.
class RuntimeLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        m_planted = ProgramFolder() + L"\\planted";
        // Wine hands a process id out again at once: a copy an earlier process could not
        // remove (still mapped when it tried) would otherwise be found beside the program
        // under this process's name. The counter's value makes the name this run's own.
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        m_name = L"zorvane-load-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(now.QuadPart) + L".dll";
        ::GetCurrentDirectoryW(MAX_PATH, m_previousFolder);
        ASSERT_TRUE(::CopyFileW((m_planted + L"\\ZorvaneLib.dll").c_str(),
                                (m_planted + L"\\" + m_name).c_str(), FALSE));
        // Where a plain LoadLibrary would look first: the current folder, then PATH.
        ::SetCurrentDirectoryW(m_planted.c_str());
        const DWORD length = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
        m_previousPath.resize(length);
        m_previousPath.resize(::GetEnvironmentVariableW(L"PATH", &m_previousPath[0], length));
        ::SetEnvironmentVariableW(L"PATH", (m_planted + L";" + m_previousPath).c_str());
    }
    void TearDown() override {
        ::SetCurrentDirectoryW(m_previousFolder);
        ::SetEnvironmentVariableW(L"PATH", m_previousPath.c_str());
        for (const std::wstring& folder : {m_planted, ProgramFolder(), SystemFolder()}) {
            ::DeleteFileW((folder + L"\\" + m_name).c_str());
        }
    }
    bool PlaceIn(const std::wstring& folder) {
        return ::CopyFileW((m_planted + L"\\" + m_name).c_str(), (folder + L"\\" + m_name).c_str(),
                           FALSE) != FALSE;
    }

    std::wstring m_planted;
    std::wstring m_name;
    wchar_t m_previousFolder[MAX_PATH]{};
    std::wstring m_previousPath;
};

TEST_F(RuntimeLibraryTest, ThisSystemHasTheSearchFlags) {
    EXPECT_TRUE(SystemHasLibrarySearchFlags());
}

TEST_F(RuntimeLibraryTest, OnlyInTheCurrentFolderAndOnPathIsNotLoaded) {
    for (bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "search flags" : "absolute paths");
        const HMODULE module = LoadTrustedLibrary(m_name.c_str(), searchFlags);
        EXPECT_EQ(nullptr, module);
        if (module) ::FreeLibrary(module);
    }
}

TEST_F(RuntimeLibraryTest, BesideTheProgramIsLoadedFromThere) {
    ASSERT_TRUE(PlaceIn(ProgramFolder()));
    ASSERT_TRUE(PlaceIn(SystemFolder()));  // the program's folder comes first
    for (bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "search flags" : "absolute paths");
        const HMODULE module = LoadTrustedLibrary(m_name.c_str(), searchFlags);
        ASSERT_NE(nullptr, module);
        EXPECT_TRUE(SamePath(ProgramFolder() + L"\\" + m_name, ModulePath(module)));
        ::FreeLibrary(module);
    }
}

TEST_F(RuntimeLibraryTest, OnlyInTheSystemFolderIsLoadedFromThere) {
    ASSERT_TRUE(PlaceIn(SystemFolder()));
    for (bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "search flags" : "absolute paths");
        const HMODULE module = LoadTrustedLibrary(m_name.c_str(), searchFlags);
        ASSERT_NE(nullptr, module);
        EXPECT_TRUE(SamePath(SystemFolder() + L"\\" + m_name, ModulePath(module)));
        ::FreeLibrary(module);
    }
}

}  // namespace
