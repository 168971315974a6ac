#include "full_screen_dialog.h"

#include "tablet_gestures.h"

IMPLEMENT_DYNAMIC(CFullScreenDialog, CDialog)

BEGIN_MESSAGE_MAP(CFullScreenDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_DISPLAYCHANGE()
    ON_MESSAGE(WM_FIT_AGAIN, OnFitAgain)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
    ON_MESSAGE(tablet_gestures::kQuerySystemGestureStatus, OnQueryGestures)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnRButtonDown)
    ON_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
END_MESSAGE_MAP()

CFullScreenDialog::CFullScreenDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd) {}

void CFullScreenDialog::ShowOnTouchMonitor() {
    m_placement.Show(*this);
    // Size messages during Show come before the placement counts the dialog as shown, so the first
    // fit is made here.
    OnPlacementChanged(false);
}

void CFullScreenDialog::OnSize(UINT, int, int) {
    Default();
    OnPlacementChanged(false);
}

void CFullScreenDialog::OnMove(int, int) {
    Default();
    OnPlacementChanged(false);
}

void CFullScreenDialog::OnDisplayChange(UINT, int, int) {
    Default();
    OnPlacementChanged(true);
}

LRESULT CFullScreenDialog::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    // Sent rather than posted, so the press is handled before the release that follows it.
    return ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CFullScreenDialog::OnQueryGestures(WPARAM, LPARAM) { return tablet_gestures::kNone; }

LRESULT CFullScreenDialog::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
    const WPARAM keys = (wParam & ~static_cast<WPARAM>(MK_RBUTTON)) | MK_LBUTTON;
    return ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, keys, lParam);
}

LRESULT CFullScreenDialog::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, WM_LBUTTONUP, wParam & ~static_cast<WPARAM>(MK_RBUTTON), lParam);
}

LRESULT CFullScreenDialog::OnFitAgain(WPARAM, LPARAM) {
    OnPlacementChanged(false);
    return 0;
}

void CFullScreenDialog::OnPlacementChanged(bool displayChanged) {
    bool restart = false;
    if (!m_placement.Follow(*this, displayChanged, restart)) return;
    RECT client;
    GetClientRect(&client);
    OnMonitorLayout(client.right, client.bottom, restart);
}
