// Captures every message box this thread shows (caption, text, icon, owner) and
// dismisses it with OK, so a test can run code that shows boxes and then check them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class BoxIcon { None, Error, Warning, Information, Question };

struct CapturedBox {
    std::string caption;
    std::string text;
    BoxIcon icon;
    HWND owner;
};

// Whether a window is a message box: a dialog with the static text of id 0xFFFF.
bool IsMessageBox(HWND window);
// What a shown message box says, whichever process shows it.
CapturedBox DescribeMessageBox(HWND box);

class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CapturedBox>& Boxes() const { return m_boxes; }
    std::vector<std::string> Texts() const;

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    void Capture(HWND box);

    HHOOK m_hook;
    std::vector<HWND> m_seen;
    std::vector<CapturedBox> m_boxes;
};
