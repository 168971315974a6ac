// The check's window: nine targets in turn, the touches, the result, Improve.
#include "CheckDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/board_painter.h"
#include "board/layered_window.h"
#include "device/calibration_backup.h"
#include "check_painter.h"
#include "check_report.h"
#include "device/record_file.h"
#include "device/touch_device.h"
#include "framework/gdi.h"

namespace {

constexpr BYTE kAlpha = 200;  // the board's
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 50;
constexpr int kButtonMargin = 15;
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr int kVectorLength = 80;  // pixels the largest error vector is drawn at

void ShowButton(CButton& button, bool show) {
    button.ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    if (show) button.InvalidateRect(nullptr, TRUE);
}

POINT ToPoint(calibration::Point p) { return {p.x, p.y}; }

}  // namespace

IMPLEMENT_DYNAMIC(CCheckDlg, CFullScreenDialog)

BEGIN_MESSAGE_MAP(CCheckDlg, CFullScreenDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_CHECK_CLOSE, OnCancel)
    ON_BN_CLICKED(IDC_CHECK_AGAIN, OnCheckAgain)
    ON_BN_CLICKED(IDC_CHECK_IMPROVE, OnImprove)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CCheckDlg::CCheckDlg(const CheckOptions& options) : CFullScreenDialog(IDD), m_options(options) {}

CCheckDlg::~CCheckDlg() = default;

BOOL CCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MakeWindowTranslucent(m_hWnd, kAlpha, FindSetLayeredWindowAttributes());
    const RECT buttonRect{0, 0, kButtonWidth, kButtonHeight};
    m_btnClose.Create("Close", WS_CHILD, buttonRect, this, IDC_CHECK_CLOSE);
    m_btnAgain.Create("Check again", WS_CHILD, buttonRect, this, IDC_CHECK_AGAIN);
    m_btnImprove.Create("Improve", WS_CHILD, buttonRect, this, IDC_CHECK_IMPROVE);
    ShowOnTouchMonitor();
    StartCheck();
    return FALSE;
}

CheckOutcome CCheckDlg::Outcome() const {
    if (!m_bCompleted) return CheckOutcome::Incomplete;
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
    CButton* const row[] = {&m_btnClose, &m_btnAgain, &m_btnImprove};  // right to left
    LayOutButtonRow(row, 3, m_nWidth, m_nHeight - kButtonHeight - kButtonMargin,
                    {kButtonWidth, kButtonHeight}, kButtonMargin);
    if (restart) StartCheck();
}

void CCheckDlg::OnPaint() {
    CPaintDC dc(this);
    PaintCheck(dc.m_hDC);
}

BOOL CCheckDlg::OnEraseBkgnd(HDC) { return TRUE; }

void CCheckDlg::StartCheck() {
    calibration::CheckTargets(m_nWidth, m_nHeight, m_targets);
    m_nTouched = 0;
    // Closed before this check's last target, it ends as incomplete, whatever came before.
    m_bCompleted = false;
    m_lastTouch = {-100, -100};
    ShowButton(m_btnClose, true);
    ShowButton(m_btnAgain, false);
    ShowButton(m_btnImprove, false);
    RestartTimer();
    PaintCheck(ScopedGetDC(m_hWnd));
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
    Default();
}

void CCheckDlg::OnLButtonUp(UINT, POINT point) {
    if (m_nTouched < calibration::kCheckPoints) {
        const calibration::Point touch{(m_ptDown.x + point.x) / 2, (m_ptDown.y + point.y) / 2};
        const auto now = static_cast<std::uint32_t>(::GetMessageTime());
        const bool bounce =
            m_nTouched > 0 && calibration::IsBounce(m_lastTouch, m_lastTouchMs, touch, now);
        if (!bounce) {
            m_touches[m_nTouched++] = touch;
            m_lastTouch = touch;
            m_lastTouchMs = now;
            RestartTimer();
            if (m_nTouched == calibration::kCheckPoints) {
                FinishCheck();
            } else {
                PaintCheck(ScopedGetDC(m_hWnd));
            }
        }
    }
    Default();
}

void CCheckDlg::OnMouseMove(UINT, POINT) { Default(); }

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
    // Once per run: a second failure is the installer's to look at.
    const bool improved = !m_bWithin && m_options.improve && !m_bAutoImproveDone && Improve();
    if (!m_bWithin && m_options.improve) m_bAutoImproveDone = true;
    if (improved) {
        StartCheck();
        return;
    }
    ShowButton(m_btnAgain, true);
    ShowButton(m_btnImprove, true);
    PaintCheck(ScopedGetDC(m_hWnd));
}

void CCheckDlg::OnImprove() {
    if (!m_bCompleted || m_nTouched < calibration::kCheckPoints) return;
    if (Improve()) {
        StartCheck();
    } else {
        PaintCheck(ScopedGetDC(m_hWnd));
    }
}

bool CCheckDlg::Improve() {
    const auto fail = [this](const std::string& why) {
        m_status = "Nothing was improved: " + why + ".";
        m_bImproveFailed = true;
        return false;
    };
    TouchDevice device;
    TouchParam record{};
    TouchDevice::Status status = device.Connect();
    if (status == TouchDevice::Status::Ok) status = device.FetchRecord(record);
    if (status != TouchDevice::Status::Ok) return fail(device.Describe(status));

    calibration::CoefficientBlock block = ReadCoefficientBlock(record);
    const calibration::ImproveStatus improve = calibration::ImproveBlock(
        m_targets, m_touches, calibration::kCheckPoints, m_nWidth, m_nHeight, block);
    if (improve != calibration::ImproveStatus::Improved) {
        return fail(calibration::DescribeImproveStatus(improve));
    }
    std::wstring backup;
    const RecordFileStatus saved = SaveCalibrationBackup(record, DefaultBackupFolder(), backup);
    if (saved != RecordFileStatus::Ok) {
        return fail("the backup could not be saved to " + Utf8(backup) + " (" +
                    DescribeRecordFileStatus(saved) + ")");
    }
    switch (device.WriteBlock(record, block)) {
        case WriteCheck::Kept: break;
        case WriteCheck::NotKept:
        case WriteCheck::NoAnswer:
            return fail(
                "the touch device did not confirm the new calibration; it may not have "
                "kept it. The backup is " +
                Utf8(backup));
    }
    m_bImproveFailed = false;
    m_status = "Improved. The calibration before it is saved in " + Utf8(backup) + ".";
    return true;
}

void CCheckDlg::PaintCheck(HDC hDC) {
    if (!hDC) return;
    RECT client;
    GetClientRect(&client);
    board_painter::PaintBackground(hDC, client, kBackground);
    char line[5][512] = {};
    const char* lines[5] = {line[0], line[1], line[2], line[3], line[4]};
    if (m_nTouched < calibration::kCheckPoints) {
        for (int k = 0; k < m_nTouched; ++k) {
            board_painter::PaintTarget(hDC, ToPoint(m_targets[k]));
            board_painter::PaintTouchedMarks(hDC, ToPoint(m_targets[k]));
            check_painter::PaintTouch(hDC, ToPoint(m_targets[k]), ToPoint(m_touches[k]));
        }
        board_painter::PaintTarget(hDC, ToPoint(m_targets[m_nTouched]));
        std::snprintf(line[0], sizeof line[0], "Please touch the centre of each target: %d of %d.",
                      m_nTouched + 1, calibration::kCheckPoints);
        std::snprintf(line[1], sizeof line[1], "%s", m_status.c_str());
        check_painter::PaintLines(hDC, client, client.bottom * 3 / 10, lines,
                                  m_status.empty() ? 1 : 2, board_painter::kWhite);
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
