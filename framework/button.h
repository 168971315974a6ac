// CButton: a push-button child window. Not subclassed: its messages go to the parent.
#pragma once

#include "wnd.h"

class CButton : public CWnd {
public:
    BOOL Create(const wchar_t* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID);
};
