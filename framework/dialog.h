// CDialog: a dialog created from a template resource, run modally by its own loop.
#pragma once

#include "wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates the dialog modeless, runs a modal loop until EndDialog, then destroys the
    // window through the virtual DestroyWindow. Returns the EndDialog result, or -1 when
    // the window could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

protected:
    // Called when the dialog window exists and before it is shown; TRUE lets the dialog
    // manager set the focus.
    virtual BOOL OnInitDialog();
    // Called when the dialog is confirmed (IDOK, the Enter key).
    virtual void OnOK();
    // Called when the dialog is cancelled (IDCANCEL, the Esc key, closing the window).
    virtual void OnCancel();
    void OnPaint();

    BOOL OnCmdMsg(UINT nID, UINT nCode) override;

    // The steps of DoModal.
    BOOL CreateFromTemplate();
    void RunModalLoop();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    INT_PTR m_nModalResult = -1;
    bool m_bContinueModal = false;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
