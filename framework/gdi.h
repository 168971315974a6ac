// Device contexts and drawing objects, each released by its own scope.
#pragma once

#include <windows.h>

class CWnd;

// A paint cycle: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC m_hDC;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

class CFont {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // nPointSize in tenths of a point; height from the screen's vertical pixels per inch.
    BOOL CreatePointFont(int nPointSize, const wchar_t* lpszFaceName, HDC hReferenceDC = nullptr);
    HFONT GetSafeHandle() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
};

// GetDC for a window, ReleaseDC at scope end. Null when no context could be had.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(::GetDC(hWnd)) {}
    ~ScopedGetDC() {
        if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Selects an object into a context and puts the previous one back at scope end.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC hDC, HGDIOBJ hObject)
        : m_hDC(hDC), m_hPrevious(hDC && hObject ? ::SelectObject(hDC, hObject) : nullptr) {}
    ~ScopedSelectObject() {
        if (m_hPrevious) ::SelectObject(m_hDC, m_hPrevious);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Owns a pen, brush or font it created; deletes it at scope end. Declare it before the
// ScopedSelectObject that selects it, so it is deselected before it is deleted.
template <typename Handle>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(Handle hObject) : m_hObject(hObject) {}
    ~ScopedGdiObject() {
        if (m_hObject) ::DeleteObject(m_hObject);
    }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    operator Handle() const { return m_hObject; }

private:
    Handle m_hObject;
};
