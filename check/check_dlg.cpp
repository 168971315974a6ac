// The check's window: nine targets in turn, the touches, the result, Improve.
#include "check_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "touch_surface/surface_painter.h"
#include "touch_surface/layered_window.h"
#include "touch_surface/surface_buttons.h"
#include "check_painter.h"
#include "check_report.h"
#include "draw_test_dlg.h"
#include "device/backup_store.h"
#include "device/put_back.h"
#include "device/record_file.h"
#include "device/touch_device.h"
#include "framework/gdi.h"
#include "framework/wait_cursor.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr int kButtonWidth = 100;
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr int kVectorLength = 80;  // pixels the largest error vector is drawn at
// The backups' rows: wide and tall enough for a finger.
constexpr int kRowWidth = 900;
constexpr int kRowHeight = 64;
constexpr int kRowGap = 12;
// A target taken again whose touch lands within this share of the screen's smaller side
// of where it landed before confirms that touch.
constexpr double kSamePlaceFraction = 0.02;

POINT ToPoint(calibration::Point p) { return {p.x, p.y}; }

}  // namespace

IMPLEMENT_DYNAMIC(CCheckDlg, CFullScreenDialog)

BEGIN_MESSAGE_MAP(CCheckDlg, CFullScreenDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_CHECK_CLOSE, OnCancel)
    ON_BN_CLICKED(IDC_CHECK_AGAIN, OnCheckAgain)
    ON_BN_CLICKED(IDC_CHECK_IMPROVE, OnImprove)
    ON_BN_CLICKED(IDC_CHECK_PUT_BACK, OnPutBack)
    ON_BN_CLICKED(IDC_CHECK_LIST_BACK, OnListBack)
    ON_BN_CLICKED(IDC_CHECK_DRAW_TEST, OnDrawTest)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CCheckDlg::CCheckDlg(const CheckOptions& options) : CFullScreenDialog(IDD), m_options(options) {}

CCheckDlg::~CCheckDlg() = default;

BOOL CCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MakeWindowTranslucent(m_hWnd, kSurfaceAlpha, FindSetLayeredWindowAttributes());
    const RECT buttonRect{0, 0, kButtonWidth, kSurfaceButtonHeight};
    m_btnClose.Create("Close", WS_CHILD, buttonRect, this, IDC_CHECK_CLOSE);
    m_btnAgain.Create("Check again", WS_CHILD, buttonRect, this, IDC_CHECK_AGAIN);
    m_btnImprove.Create("Improve", WS_CHILD, buttonRect, this, IDC_CHECK_IMPROVE);
    m_btnPutBack.Create("Put back", WS_CHILD, buttonRect, this, IDC_CHECK_PUT_BACK);
    ::SetWindowTextW(m_btnPutBack.m_hWnd, L"Put back\u2026");
    m_btnListBack.Create("Back", WS_CHILD, buttonRect, this, IDC_CHECK_LIST_BACK);
    m_btnDrawTest.Create("Draw test", WS_CHILD, buttonRect, this, IDC_CHECK_DRAW_TEST);
    const RECT rowRect{0, 0, kRowWidth, kRowHeight};
    for (int row = 0; row < kBackupRows; ++row) {
        m_btnBackupRows[row].Create("", WS_CHILD, rowRect, this, IDC_CHECK_BACKUP_ROW + row);
    }
    ShowOnTouchMonitor();
    if (m_nRun == 0) StartCheck();  // unless covering the monitor started it
    return FALSE;
}

CheckOutcome CCheckDlg::Outcome() const {
    if (!m_bCompleted) {
        return m_writtenBackup.empty() ? CheckOutcome::Incomplete : CheckOutcome::ChangedUnchecked;
    }
    if (m_bWithin) return CheckOutcome::WithinTolerance;
    return m_bImproveFailed ? CheckOutcome::ImproveFailed : CheckOutcome::OutsideTolerance;
}

void CCheckDlg::OnCancel() {
    ::KillTimer(m_hWnd, kTimeoutTimer);
    CDialog::OnCancel();
}

// Enter must not end a check by accident: Close or Esc does.
void CCheckDlg::OnOK() {}

void CCheckDlg::OnMonitorLayout(int width, int height, bool restart) {
    m_nWidth = width;
    m_nHeight = height;
    CButton* const row[] = {&m_btnClose, &m_btnAgain, &m_btnImprove, &m_btnPutBack,
                            &m_btnDrawTest};  // from the right
    LayOutButtonRow(row, 5, m_nWidth, m_nHeight, kButtonWidth);
    CButton* const listRow[] = {&m_btnClose, &m_btnListBack};
    LayOutButtonRow(listRow, 2, m_nWidth, m_nHeight, kButtonWidth);
    const int rowWidth = std::min(kRowWidth, m_nWidth - 2 * kSurfaceButtonMargin);
    for (int k = 0; k < kBackupRows; ++k) {
        if (!m_btnBackupRows[k].m_hWnd) continue;
        ::MoveWindow(m_btnBackupRows[k].m_hWnd, (m_nWidth - rowWidth) / 2,
                     m_nHeight * 3 / 10 + 60 + k * (kRowHeight + kRowGap), rowWidth, kRowHeight,
                     TRUE);
    }
    if (restart) StartCheck();
}

void CCheckDlg::OnPaint() {
    CPaintDC dc(this);
    PaintCheck(dc.m_hDC);
}

BOOL CCheckDlg::OnEraseBkgnd(HDC) { return TRUE; }

void CCheckDlg::StartCheck() {
    const int run = ++m_nRun;
    calibration::CheckTargets(m_nWidth, m_nHeight, m_targets);
    m_nTouched = 0;
    m_nRetake = -1;
    m_nTrusted = -1;
    // Closed before this check's last target, it ends as incomplete, whatever came before.
    m_bCompleted = false;
    m_bHasLastTouch = false;
    m_startMs = NowMs();
    m_bListingBackups = false;
    // While targets are shown no button is there for a touch to land on: Esc closes.
    ShowListButtons(false);
    ShowResultButtons(false);
    RestartTimer();
    Redraw();
    // What Improve must find still on the device. A touch made during the wait stays
    // queued; a start during it (a display change) reads for itself.
    m_bMeasuredBlockKnown = false;
    TouchDevice device;
    TouchParam record{};
    if (device.Connect() == TouchDevice::Status::Ok &&
        device.FetchRecord(record) == TouchDevice::Status::Ok && run == m_nRun) {
        m_measuredBlock = ReadCoefficientBlock(record);
        m_bMeasuredBlockKnown = true;
    }
}

bool CCheckDlg::Collecting() const {
    return !m_bListingBackups && (m_nTouched < calibration::kCheckPoints || m_nRetake >= 0);
}

std::uint32_t CCheckDlg::NowMs() const { return ::GetTickCount(); }

std::uint32_t CCheckDlg::MessageMs() const {
    return static_cast<std::uint32_t>(::GetMessageTime());
}

void CCheckDlg::RestartTimer() {
    if (m_options.timeoutSeconds) {
        ::SetTimer(m_hWnd, kTimeoutTimer, m_options.timeoutSeconds * 1000, nullptr);
    }
}

LRESULT CCheckDlg::OnTimer(WPARAM wParam, LPARAM) {
    if (wParam == kTimeoutTimer) OnCancel();
    return 0;
}

void CCheckDlg::OnLButtonDown(UINT, POINT point) {
    m_ptDown = point;
    m_downMs = MessageMs();
    Default();
}

void CCheckDlg::OnLButtonUp(UINT, POINT point) {
    const POINT midpoint = TouchMidpoint(m_ptDown, point);
    const calibration::Point touch{midpoint.x, midpoint.y};
    const bool taken =
        Collecting() && !calibration::IsTooSoonAfterStart(m_startMs, m_downMs) &&
        !(m_bHasLastTouch && calibration::IsRepeat(m_lastTouch, touch, m_nWidth, m_nHeight));
    if (taken) {
        m_lastTouch = touch;
        m_bHasLastTouch = true;
        RestartTimer();
        if (m_nRetake >= 0) {
            // Landing where it did before, the touch is the frame's, not a slip of the finger.
            const calibration::Point before = m_touches[m_nRetake];
            const double moved = std::hypot(double(touch.x) - before.x, double(touch.y) - before.y);
            m_nTrusted =
                moved <= std::min(m_nWidth, m_nHeight) * kSamePlaceFraction ? m_nRetake : -1;
            m_touches[m_nRetake] = touch;
            m_nRetake = -1;
            m_status.clear();
            FinishCheck();
        } else {
            m_touches[m_nTouched++] = touch;
            if (m_nTouched == calibration::kCheckPoints) {
                FinishCheck();
            } else {
                Redraw();
            }
        }
    }
    Default();
}

void CCheckDlg::OnCheckAgain() {
    m_status.clear();
    StartCheck();
}

double CCheckDlg::PixelsPerMm() const {
    ScopedGetDC dc(m_hWnd);
    const int mm = dc ? ::GetDeviceCaps(dc, HORZSIZE) : 0;
    const int pixels = dc ? ::GetDeviceCaps(dc, HORZRES) : 0;
    return mm > 0 && pixels > 0 ? static_cast<double>(pixels) / mm : 0;
}

double CCheckDlg::TolerancePixels() const {
    if (!m_options.toleranceInMm) return m_options.tolerance;
    // A monitor that does not say its size is taken at 96 pixels to the inch.
    const double pixelsPerMm = PixelsPerMm();
    return m_options.tolerance * (pixelsPerMm > 0 ? pixelsPerMm : 96 / 25.4);
}

void CCheckDlg::FinishCheck() {
    m_summary = calibration::SummariseErrors(m_targets, m_touches, calibration::kCheckPoints);
    m_bCompleted = true;
    m_bWithin = m_summary.maxPixels <= TolerancePixels();
    m_bReportFailed = !m_options.reportPath.empty() &&
                      !AppendCheckReport(m_options.reportPath, m_nWidth, m_nHeight, m_targets,
                                         m_touches, calibration::kCheckPoints);
    // Once per run: a second failure is the installer's to look at. A touch taken again
    // is part of the same attempt.
    if (!m_bWithin && m_options.improve && !m_bAutoImproveDone) {
        const ImproveEnd end = Improve();
        if (end != ImproveEnd::Retake) m_bAutoImproveDone = true;
        AfterImprove(end);
        return;
    }
    ShowResultButtons(true);
    Redraw();
}

void CCheckDlg::ShowResultButtons(bool show) {
    ShowSurfaceButton(m_btnClose, show);
    ShowSurfaceButton(m_btnAgain, show);
    ShowSurfaceButton(m_btnImprove, show);
    ShowSurfaceButton(m_btnPutBack, show);
    ShowSurfaceButton(m_btnDrawTest, show);
}

void CCheckDlg::ShowListButtons(bool show) {
    if (show) ShowSurfaceButton(m_btnClose, true);
    ShowSurfaceButton(m_btnListBack, show);
    for (int row = 0; row < kBackupRows; ++row) {
        ShowSurfaceButton(m_btnBackupRows[row], show && row < static_cast<int>(m_backups.size()));
    }
}

void CCheckDlg::OnPutBack() {
    if (!m_bCompleted || Collecting()) return;
    m_backups = ListBackups();
    if (m_backups.size() > kBackupRows) m_backups.resize(kBackupRows);
    for (std::size_t row = 0; row < m_backups.size(); ++row) {
        const std::string caption = DescribeBackup(m_backups[row]);
        ::SetWindowTextA(m_btnBackupRows[row].m_hWnd, caption.c_str());
    }
    m_bListingBackups = true;
    ShowResultButtons(false);
    ShowListButtons(true);
    Redraw();
}

void CCheckDlg::OnDrawTest() {
    if (!m_bCompleted || Collecting()) return;
    ::KillTimer(m_hWnd, kTimeoutTimer);  // drawing is no idleness
    CDrawTestDlg drawTest(m_options.reportPath, this);
    drawTest.SetMonitors(m_placement.Monitors());
    drawTest.DoModal();
    RestartTimer();
    Redraw();
}

void CCheckDlg::OnListBack() {
    if (!m_bListingBackups) return;
    m_bListingBackups = false;
    ShowListButtons(false);
    ShowResultButtons(true);
    Redraw();
}

BOOL CCheckDlg::OnCmdMsg(UINT nID, UINT nCode) {
    if (nCode == BN_CLICKED && nID >= IDC_CHECK_BACKUP_ROW &&
        nID < IDC_CHECK_BACKUP_ROW + kBackupRows) {
        PutBackRow(static_cast<int>(nID - IDC_CHECK_BACKUP_ROW));
        return TRUE;
    }
    return CFullScreenDialog::OnCmdMsg(nID, nCode);
}

void CCheckDlg::PutBackRow(int row) {
    if (!m_bListingBackups || row < 0 || row >= static_cast<int>(m_backups.size())) return;
    const BackupEntry chosen = m_backups[static_cast<std::size_t>(row)];
    TouchParam saved{};
    const RecordFileStatus read = ReadRecordFile(chosen.path, saved);
    TouchDevice device;
    PutBackResult result;
    if (read == RecordFileStatus::Ok) result = PutBack(device, saved, BackupReason::PutBack);
    if (read == RecordFileStatus::Ok && result.status == PutBackResult::Status::Done) {
        m_writtenBackup = result.backup;
        m_status = "Put back the calibration of " + DescribeBackup(chosen) +
                   ". The one it replaced is saved in " + Utf8(result.backup) + ".";
        StartCheck();
        return;
    }
    const bool written =
        read == RecordFileStatus::Ok && (result.status == PutBackResult::Status::NotKept ||
                                         result.status == PutBackResult::Status::Replaced ||
                                         result.status == PutBackResult::Status::NoAnswer);
    if (written) {
        m_status = "The put-back was not confirmed: " + DescribePutBackFailure(device, result) +
                   ". The calibration it would replace is saved in " + Utf8(result.backup) + ".";
    } else {
        m_status =
            "Nothing was put back: " +
            (read != RecordFileStatus::Ok ? Utf8(chosen.path) + " " + DescribeRecordFileStatus(read)
                                          : DescribePutBackFailure(device, result)) +
            ".";
    }
    OnListBack();
}

void CCheckDlg::OnImprove() {
    if (!m_bCompleted || Collecting()) return;
    ImproveEnd end;
    {
        CWaitCursor wait;  // Improve may wait for the device for seconds
        end = Improve();
    }
    AfterImprove(end);
}

void CCheckDlg::AfterImprove(ImproveEnd end) {
    switch (end) {
        case ImproveEnd::Written:
        case ImproveEnd::StartAgain: StartCheck(); return;
        case ImproveEnd::Retake:
            m_bHasLastTouch = false;
            m_startMs = NowMs();
            ShowResultButtons(false);
            Redraw();
            return;
        case ImproveEnd::Failed:
            ShowResultButtons(true);
            Redraw();
            return;
        case ImproveEnd::Restarted: Redraw(); return;
    }
}

CCheckDlg::ImproveEnd CCheckDlg::Improve() {
    const auto fail = [this](const std::string& why) {
        m_status = "Nothing was improved: " + why + ".";
        m_bImproveFailed = true;
        return ImproveEnd::Failed;
    };
    // What was measured together: a start during a wait below replaces all of it.
    const int run = m_nRun;
    TouchDevice device;
    TouchParam record{};
    TouchDevice::Status status = device.Connect();
    if (status == TouchDevice::Status::Ok) status = device.FetchRecord(record);
    if (run != m_nRun) {
        m_status =
            "Nothing was improved: the screen changed while the touch device was "
            "asked, so the touches no longer fit it. The check has started again.";
        return ImproveEnd::Restarted;
    }
    if (status != TouchDevice::Status::Ok) return fail(device.Describe(status));
    calibration::CoefficientBlock block = ReadCoefficientBlock(record);
    if (!m_bMeasuredBlockKnown || !(block == m_measuredBlock)) {
        m_status = m_bMeasuredBlockKnown
                       ? "Nothing was improved: another program changed the calibration since "
                         "the touches were taken. The check starts again."
                       : "Nothing was improved: the calibration the touches were taken under is "
                         "not known (no touch device when the check began). The check starts "
                         "again.";
        return ImproveEnd::StartAgain;
    }
    const calibration::ImproveResult fit = calibration::ImproveBlock(
        m_targets, m_touches, calibration::kCheckPoints, m_nWidth, m_nHeight, m_nTrusted, block);
    if (fit.status == calibration::ImproveStatus::Disagrees) {
        m_nRetake = fit.disagreeing;
        char why[96];
        std::snprintf(why, sizeof why,
                      "Nothing was improved: touch %d does not agree with the others.",
                      fit.disagreeing + 1);
        m_status = why;
        return ImproveEnd::Retake;
    }
    if (fit.status != calibration::ImproveStatus::Improved) {
        return fail(calibration::DescribeImproveStatus(fit.status));
    }
    wchar_t backup[kBackupPathCapacity];
    if (!SaveMachineBackup(record, BackupReason::Improve, backup)) {
        return fail("the backup could not be saved to " + Utf8(backup));
    }
    switch (device.WriteBlock(record, block)) {
        case WriteCheck::Kept: break;
        case WriteCheck::Replaced:
            m_writtenBackup = backup;
            return fail(
                "another program changed the calibration meanwhile: the touch device holds "
                "neither the improvement nor the calibration before it. The backup is " +
                Utf8(backup));
        case WriteCheck::NotKept:
        case WriteCheck::NoAnswer:
            m_writtenBackup = backup;
            return fail(
                "the touch device did not confirm the new calibration; it may not have "
                "kept it. The backup is " +
                Utf8(backup));
    }
    m_bImproveFailed = false;
    m_writtenBackup = backup;
    char edge[160] = "";
    if (fit.edgeTouchesLeftOut > 0) {
        std::snprintf(edge, sizeof edge,
                      " %d touch%s at the screen's edge, which may have stopped %s, %s left out.",
                      fit.edgeTouchesLeftOut, fit.edgeTouchesLeftOut == 1 ? "" : "es",
                      fit.edgeTouchesLeftOut == 1 ? "it" : "them",
                      fit.edgeTouchesLeftOut == 1 ? "was" : "were");
    }
    m_status = "Improved. The calibration before it is saved in " + Utf8(backup) + "." + edge;
    return ImproveEnd::Written;
}

void CCheckDlg::Redraw() {
    // Painted now, through OnPaint: a touch sees its mark at once.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CCheckDlg::PaintCheck(HDC hDC) {
    if (!hDC) return;
    RECT client;
    GetClientRect(&client);
    surface_painter::PaintBackground(hDC, client, kBackground);
    char line[5][512] = {};
    const char* lines[5] = {line[0], line[1], line[2], line[3], line[4]};
    if (Collecting()) {
        // The targets touched so far with their touches; all but the one taken again.
        const int shown = m_nRetake >= 0 ? m_nRetake : m_nTouched;
        const int marked = m_nRetake >= 0 ? calibration::kCheckPoints : m_nTouched;
        for (int k = 0; k < marked; ++k) {
            if (k == shown) continue;
            surface_painter::PaintTarget(hDC, ToPoint(m_targets[k]));
            surface_painter::PaintTouchedMarks(hDC, ToPoint(m_targets[k]));
            check_painter::PaintTouch(hDC, ToPoint(m_targets[k]), ToPoint(m_touches[k]));
        }
        surface_painter::PaintTarget(hDC, ToPoint(m_targets[shown]));
        if (m_nRetake >= 0) {
            std::snprintf(line[0], sizeof line[0],
                          "Please touch the centre of target %d again. Esc closes the check.",
                          m_nRetake + 1);
        } else {
            std::snprintf(line[0], sizeof line[0],
                          "Please touch the centre of each target: %d of %d. Esc closes the "
                          "check.",
                          m_nTouched + 1, calibration::kCheckPoints);
        }
        std::snprintf(line[1], sizeof line[1], "%s", m_status.c_str());
        check_painter::PaintLines(hDC, client, client.bottom * 3 / 10, lines,
                                  m_status.empty() ? 1 : 2, surface_painter::kWhite);
        return;
    }
    if (m_bListingBackups) {
        std::snprintf(line[0], sizeof line[0], "%s",
                      m_backups.empty() ? "There are no backups on this machine."
                                        : "Touch the calibration to put back.");
        std::snprintf(line[1], sizeof line[1], "%s",
                      "The present calibration is backed up first; then the check starts again.");
        check_painter::PaintLines(hDC, client, client.bottom * 3 / 10 - 20, lines, 2,
                                  surface_painter::kWhite);
        return;
    }
    const COLORREF verdict = m_bWithin ? check_painter::kPass : check_painter::kFail;
    const int magnify = static_cast<int>(
        std::clamp(kVectorLength / std::fmax(m_summary.maxPixels, 1.0), 1.0, 20.0));
    for (int k = 0; k < calibration::kCheckPoints; ++k) {
        check_painter::PaintErrorVector(hDC, ToPoint(m_targets[k]), ToPoint(m_touches[k]), magnify,
                                        verdict);
    }
    const double tolerance = TolerancePixels();
    std::snprintf(line[0], sizeof line[0], "%s: largest error %.1f px, tolerance %.1f px.",
                  m_bWithin ? "Within tolerance" : "Outside tolerance", m_summary.maxPixels,
                  tolerance);
    const double pxPerMm = PixelsPerMm();
    if (pxPerMm > 0) {
        std::snprintf(line[1], sizeof line[1], "Largest %.1f mm, mean %.1f px (%.1f mm).",
                      m_summary.maxPixels / pxPerMm, m_summary.meanPixels,
                      m_summary.meanPixels / pxPerMm);
    } else {
        std::snprintf(line[1], sizeof line[1], "Mean error %.1f px.", m_summary.meanPixels);
    }
    if (magnify == 1) {
        std::snprintf(line[2], sizeof line[2], "Each error is drawn at its length.");
    } else {
        std::snprintf(line[2], sizeof line[2], "Each error is drawn %d times its length.", magnify);
    }
    int count = 3;
    if (m_bReportFailed) {
        std::snprintf(line[count++], sizeof line[0], "The report could not be written to %s.",
                      Utf8(m_options.reportPath).c_str());
    }
    if (!m_status.empty()) std::snprintf(line[count++], sizeof line[0], "%s", m_status.c_str());
    check_painter::PaintLines(hDC, client, client.bottom * 3 / 10 - 20, lines, count, verdict);
}
