// CWnd: a C++ object attached to a window. Messages reach the object's message map
// through a subclassed window procedure; what the map does not handle goes to the
// window's original procedure.
#pragma once

#include <windows.h>

#include "cmd_target.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static CWnd* FromHandlePermanent(HWND hWnd);

    void GetClientRect(LPRECT lpRect) const;
    DWORD GetStyle() const;
    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    virtual BOOL DestroyWindow();

    HWND m_hWnd = nullptr;

protected:
    // Default processing of the message being handled now: the window's original procedure.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called when the window is gone (after WM_NCDESTROY); the object is detached by then.
    virtual void PostNcDestroy() {}

    // Takes over a window that is being created: from here on its messages come here.
    void SubclassWindow(HWND hWnd);

private:
    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallOriginalProc(UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_currentMessage{};
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()
};
