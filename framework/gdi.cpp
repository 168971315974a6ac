#include "gdi.h"

#include "wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

CFont::~CFont() {
    if (m_hFont) ::DeleteObject(m_hFont);
}

BOOL CFont::CreatePointFont(int nPointSize, const wchar_t* lpszFaceName, HDC hReferenceDC) {
    const HDC screen = hReferenceDC ? nullptr : ::GetDC(nullptr);
    const HDC dc = hReferenceDC ? hReferenceDC : screen;
    const int pixelsPerInch = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);

    LOGFONTW lf{};
    lf.lfHeight = -::MulDiv(pixelsPerInch, nPointSize, 720);  // rounds to nearest
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (m_hFont) ::DeleteObject(m_hFont);
    m_hFont = ::CreateFontIndirectW(&lf);
    return m_hFont != nullptr;
}
