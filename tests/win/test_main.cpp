// Runs the tests inside an application object, as the program runs its board: message
// boxes then carry the test program's name as their caption.
#include <gtest/gtest.h>

#include "framework/win_app.h"

namespace {

class TestApp : public CWinApp {
public:
    BOOL InitInstance() override {
        m_result = RUN_ALL_TESTS();
        return FALSE;
    }
    int ExitInstance() override { return m_result; }

private:
    int m_result = 1;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The programs a test starts print only their own words, which tests judge: the runner
    // turns Wine's error messages on for the test program alone.
    ::SetEnvironmentVariableW(L"WINEDEBUG", L"-all");
    TestApp app;
    return app.RunApplication(::GetModuleHandleA(nullptr));
}
