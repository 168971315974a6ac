// The check: a full-screen board like the calibration's that shows nine targets in turn,
// measures where each touch lands, shows the errors against a tolerance, and on Improve
// corrects the device's calibration from those touches and checks again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "touch_surface/full_screen_dialog.h"
#include "calibration/accuracy_check.h"
#include "check_options.h"
#include "device/backup_list.h"
#include "framework/button.h"
#include "resource.h"

// How a check ended. The values are the program's exit codes: scripted installs read them.
enum class CheckOutcome : int {
    WithinTolerance = 0,
    OutsideTolerance = 1,
    Usage = 2,
    Incomplete = 3,        // closed or timed out before the last target
    ImproveFailed = 4,     // outside the tolerance, and an improvement could not be written
    ChangedUnchecked = 5,  // closed or timed out before the last target of the check that
                           // followed a write: the device holds a calibration not checked
    DrawTestFound = 6,     // --draw: the draw test found a break or a stuck touch
};

class CCheckDlg : public CFullScreenDialog {
    DECLARE_DYNAMIC(CCheckDlg)
public:
    enum { IDD = IDD_CHECK_DIALOG };

    // Constructs the check on its template; no window yet.
    explicit CCheckDlg(const CheckOptions& options);
    ~CCheckDlg() override;

    // Tells how the check ended, once DoModal has returned.
    CheckOutcome Outcome() const;
    // Where the calibration replaced by this run's last write is saved; empty when the run
    // wrote nothing.
    const std::wstring& WrittenBackup() const { return m_writtenBackup; }

protected:
    // Called when the window exists: makes it translucent, creates the buttons, shows it
    // maximised on the touch monitor and starts the check.
    BOOL OnInitDialog() override;
    // Called when Esc, Close or the time-out ends the check.
    void OnCancel() override;
    // Called when Enter is pressed: only Close ends the check.
    void OnOK() override;
    // Called when the check covers its monitor anew: lays the buttons out, and starts the
    // check again when asked to.
    void OnMonitorLayout(int width, int height, bool restart) override;
    // Called when Windows asks for a repaint: redraws the current state.
    void OnPaint();
    // Called before a repaint to erase: nothing to do, the repaint covers it all.
    BOOL OnEraseBkgnd(HDC hDC);
    // Called when a touch goes down: remembers where.
    void OnLButtonDown(UINT nFlags, POINT point);
    // Called when a touch comes up: records it for the target shown, unless it repeats
    // the touch before it or comes in the first moment of the check.
    void OnLButtonUp(UINT nFlags, POINT point);
    // Called when Check again is clicked: starts over at the first target.
    void OnCheckAgain();
    // Called when Improve is clicked: corrects the device's calibration, then checks again.
    void OnImprove();
    // Called when the time-out's timer fires: no touch for that long ends the check.
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    // Called when Put back is clicked: lists the newest backups, a row for each.
    void OnPutBack();
    // Called when Draw test is clicked: the draw test over the check, then the result again.
    void OnDrawTest();
    // Called when Back is clicked on the list: the result again, nothing put back.
    void OnListBack();
    // Called for every command: a backup's row puts that backup back; the rest go through
    // the message map.
    BOOL OnCmdMsg(UINT nID, UINT nCode) override;

    // Starts the check at the first target, and reads the calibration its touches are
    // taken under.
    void StartCheck();
    // The measurement is complete: verdict, report, and with --improve the
    // improvement.
    void FinishCheck();
    // How an improvement went; Improve says the rest in m_status.
    enum class ImproveEnd {
        Written,     // the device kept it: check again
        Failed,      // nothing written: the result stays
        Retake,      // one touch disagrees: its target is taken again
        StartAgain,  // the touches no longer belong to the device's calibration
        Restarted    // the screen changed meanwhile: the check has started again
    };
    // Backs the device's record up, folds the correction into it, writes and reads it
    // back, when the device still holds the calibration the touches were taken under.
    ImproveEnd Improve();
    // Acts on how Improve went.
    void AfterImprove(ImproveEnd end);
    // Whether targets are shown for touching: the nine, or one taken again.
    bool Collecting() const;
    // Puts the backup of the list's row back: the present calibration saved first, the
    // write read back; then checks again. Says how it went in m_status.
    void PutBackRow(int row);
    // Shows the result's buttons, or the list's.
    void ShowResultButtons(bool show);
    void ShowListButtons(bool show);
    // Repaints the whole check now; every change of the picture goes through here.
    void Redraw();
    // Paints the picture of the current state: OnPaint's, the one routine of every redraw.
    void PaintCheck(HDC hDC);
    // The tolerance in pixels of this screen.
    double TolerancePixels() const;
    // Pixels to the millimetre, from the size the monitor reports; 0 when it reports
    // none.
    double PixelsPerMm() const;
    void RestartTimer();
    // Milliseconds on the system's clock: now, and when the touch being handled went down.
    virtual std::uint32_t NowMs() const;
    virtual std::uint32_t MessageMs() const;

    CheckOptions m_options;
    CButton m_btnClose;
    CButton m_btnAgain;
    CButton m_btnImprove;
    CButton m_btnPutBack;
    CButton m_btnDrawTest;
    CButton m_btnListBack;
    static constexpr int kBackupRows = 5;
    CButton m_btnBackupRows[kBackupRows];
    std::vector<BackupEntry> m_backups;  // the list's rows, newest first
    bool m_bListingBackups = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    calibration::Point m_targets[calibration::kCheckPoints]{};
    calibration::Point m_touches[calibration::kCheckPoints]{};
    int m_nTouched = 0;  // targets touched so far; all of them: the result is shown
    POINT m_ptDown{0, 0};
    std::uint32_t m_downMs = 0;
    bool m_bHasLastTouch = false;  // a touch was accepted since the check (re)started
    calibration::Point m_lastTouch{0, 0};
    std::uint32_t m_startMs = 0;
    int m_nRun = 0;       // counts starts: a wait for the device that sees it change ends
    int m_nRetake = -1;   // the target taken again, its touch disagreeing; -1: none
    int m_nTrusted = -1;  // a target taken again whose touch landed where it did before
    bool m_bMeasuredBlockKnown = false;
    calibration::CoefficientBlock m_measuredBlock{};  // the device's when the check began
    std::wstring m_writtenBackup;
    calibration::CheckSummary m_summary;
    bool m_bCompleted = false;  // a check has reached its result at least once
    bool m_bWithin = false;     // the last result was within the tolerance
    bool m_bImproveFailed = false;
    bool m_bAutoImproveDone = false;
    bool m_bReportFailed = false;  // the last result could not be added to the report
    std::string m_status;          // one line under the result: the report, the improvement

private:
    DECLARE_MESSAGE_MAP()
};
