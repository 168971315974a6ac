// The calibration board: a borderless, semi-transparent, maximised modal dialog that shows
// three targets in turn, records each touch, and on OK writes the correction to the device.
#pragma once

#include <cstdint>

#include "device/touch_library.h"
#include "device/touch_param.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "resource.h"

class CDrawBoardDlg : public CDialog {
    DECLARE_DYNAMIC(CDrawBoardDlg)
public:
    enum { IDD = IDD_DRAWBOARD_DIALOG };

    explicit CDrawBoardDlg(CWnd* pParent = nullptr);
    ~CDrawBoardDlg() override;

    // Unloads the device library while the window still exists, then destroys it.
    BOOL DestroyWindow() override;

protected:
    // Board window.
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void ApplyWindowAlpha();
    // Called when the board's size changes: stores it and lays the buttons out.
    void OnSize(UINT nType, int cx, int cy);
    // Called when Windows asks for the board to be repainted: redraws the current state.
    void OnPaint();

    // Calibration sequence.
    void ResetScreen();
    void DrawTarget(int phase);
    void MarkTouchedTarget();
    // Called when a touch goes down: remembers where.
    void OnLButtonDown(UINT nFlags, POINT point);
    // Called when a touch comes up: records the touch for the shown target.
    void OnLButtonUp(UINT nFlags, POINT point);
    // Called when the pointer moves: nothing is drawn or recorded.
    void OnMouseMove(UINT nFlags, POINT point);
    // Called when Retry is clicked: starts again at the first target.
    void OnRetry();

    // Device link.
    bool LoadTouchLibrary();
    void FreeTouchLibrary();
    // Called when the library reports how many devices are connected.
    LRESULT OnUsbConnect(WPARAM wParam, LPARAM lParam);
    // Called when the library delivers the device's touch-parameter record.
    LRESULT OnTouchParam(WPARAM wParam, LPARAM lParam);

    // Calibration commit.
    void CommitCalibration();
    bool WriteTouchParam(int nDevice);

    std::int32_t m_nAlpha = 200;
    COLORREF m_crBack = RGB(0, 0, 0);
    double m_dClientWidth = 0;
    double m_dClientHeight = 0;
    POINT m_ptDown{0, 0};
    std::int32_t m_nTargetIndex = 0;
    CButton m_btnExit;
    CButton m_btnRetry;
    CButton m_btnOK;
    std::int32_t m_nPhase = 0;  // 0 collecting, 1 confirming
    POINT m_ptTouch[3]{};
    RECT m_rcTarget{0, 0, 0, 0};
    BOOL m_bLibLoaded = FALSE;
    HMODULE m_hTouchLib = nullptr;
#define ZORVANE_DECLARE_ENTRY_POINT(exportName, member, type) type m_pfn##member = nullptr;
    ZORVANE_ENTRY_POINTS(ZORVANE_DECLARE_ENTRY_POINT)
#undef ZORVANE_DECLARE_ENTRY_POINT
    TouchParam m_touchParam{};
    std::int32_t m_nConnectCount = 0;
    std::uint8_t m_bPointsReady = 0;
    // Set once a record has arrived: before that m_touchParam holds no device data.
    bool m_bTouchParamReceived = false;

private:
    // One routine for every redraw: the picture of the current state.
    void PaintBoard(HDC hDC);
    POINT TargetCentre(int index) const;

    DECLARE_MESSAGE_MAP()
};
