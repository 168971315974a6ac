// The draw test's window: strokes in, findings out.
#include "draw_test_dlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "check_painter.h"
#include "check_report.h"
#include "draw_test_painter.h"
#include "framework/gdi.h"
#include "touch_surface/layered_window.h"
#include "touch_surface/surface_buttons.h"
#include "touch_surface/surface_painter.h"

namespace {

constexpr int kButtonWidth = 100;
constexpr UINT_PTR kStuckClock = 1;
constexpr UINT kStuckClockMs = 250;
constexpr int kTextLines = 8;
constexpr int kLineRoom = 40;  // pixels a line of the text may take, with its wrap

// The text's top: an eighth of the way down.
int TextTop(int height) { return height / 8; }

}  // namespace

IMPLEMENT_DYNAMIC(CDrawTestDlg, CFullScreenDialog)

BEGIN_MESSAGE_MAP(CDrawTestDlg, CFullScreenDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_DRAW_TEST_CLOSE, OnCancel)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CDrawTestDlg::CDrawTestDlg(const std::wstring& reportPath, CWnd* pParentWnd)
    : CFullScreenDialog(IDD, pParentWnd), m_reportPath(reportPath) {}

CDrawTestDlg::~CDrawTestDlg() = default;

BOOL CDrawTestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MakeWindowTranslucent(m_hWnd, kSurfaceAlpha, FindSetLayeredWindowAttributes());
    const RECT buttonRect{0, 0, kButtonWidth, kSurfaceButtonHeight};
    m_btnClose.Create("Close", WS_CHILD, buttonRect, this, IDC_DRAW_TEST_CLOSE);
    ShowOnTouchMonitor();
    if (!m_analysis) {  // not laid out yet: drawn at the size it has
        RECT client;
        GetClientRect(&client);
        OnMonitorLayout(client.right, client.bottom, true);
    }
    ::SetTimer(m_hWnd, kStuckClock, kStuckClockMs, nullptr);
    return FALSE;
}

std::uint32_t CDrawTestDlg::NowMs() const { return ::GetTickCount(); }

std::uint32_t CDrawTestDlg::MessageMs() const {
    return static_cast<std::uint32_t>(::GetMessageTime());
}

void CDrawTestDlg::OnMonitorLayout(int width, int height, bool restart) {
    CButton* const row[] = {&m_btnClose};
    LayOutButtonRow(row, 1, width, height, kButtonWidth);
    ShowSurfaceButton(m_btnClose, true);
    if (restart || !m_analysis) {
        // Strokes drawn at one size mean nothing at another; what they found stands.
        ReportFindings();
        m_nWidth = width;
        m_nHeight = height;
        m_analysis = std::make_unique<draw_test::DrawAnalysis>(width, height);
        m_bDown = false;
        m_bReported = false;
        m_nStuckShown = 0;
    }
    RedrawAll();
}

void CDrawTestDlg::ReportFindings() {
    if (!m_analysis || m_bReported) return;
    m_bReported = true;
    std::vector<calibration::Point> stuck;
    for (const draw_test::Stuck& s : m_analysis->StuckTouches()) stuck.push_back(s.at);
    if (!m_reportPath.empty() &&
        !AppendDrawReport(m_reportPath, m_nWidth, m_nHeight, m_analysis->Breaks(), stuck)) {
        m_bReportFailed = true;
    }
}

void CDrawTestDlg::OnCancel() {
    ::KillTimer(m_hWnd, kStuckClock);
    if (m_bDown) ::ReleaseCapture();
    ReportFindings();
    CDialog::OnCancel();
}

// Enter must not end a test by accident: Esc or Close does.
void CDrawTestDlg::OnOK() {}

BOOL CDrawTestDlg::OnEraseBkgnd(HDC) { return TRUE; }

void CDrawTestDlg::OnLButtonDown(UINT, POINT point) {
    if (m_analysis) {
        const std::size_t breaks = m_analysis->Breaks().size();
        m_analysis->Down({point.x, point.y}, MessageMs());
        m_nFound += static_cast<int>(m_analysis->Breaks().size() - breaks);
        m_bDown = true;
        m_ptLast = point;
        // The stroke's end is ours even where the finger leaves the window.
        ::SetCapture(m_hWnd);
        RedrawAround(point, point);
    }
    Default();
}

void CDrawTestDlg::OnMouseMove(UINT, POINT point) {
    if (m_analysis && m_bDown) {
        m_analysis->Move({point.x, point.y}, MessageMs());
        RedrawAround(m_ptLast, point);
        m_ptLast = point;
    }
    Default();
}

void CDrawTestDlg::OnLButtonUp(UINT, POINT point) {
    if (m_analysis && m_bDown) {
        m_bDown = false;
        ::ReleaseCapture();
        const std::size_t stuck = m_analysis->StuckTouches().size();
        m_analysis->Up({point.x, point.y}, MessageMs());
        m_nFound += static_cast<int>(m_analysis->StuckTouches().size() - stuck);
        RedrawAround(m_ptLast, point);
        if (m_analysis->StuckTouches().size() != stuck) RedrawAll();
    }
    Default();
}

LRESULT CDrawTestDlg::OnTimer(WPARAM wParam, LPARAM) {
    if (wParam != kStuckClock || !m_analysis) return 0;
    const std::size_t stuck = m_analysis->StuckTouches().size();
    m_analysis->Tick(NowMs());
    if (m_analysis->StuckTouches().size() != stuck) {
        m_nFound += static_cast<int>(m_analysis->StuckTouches().size() - stuck);
        RedrawAll();
    }
    return 0;
}

void CDrawTestDlg::RedrawAround(POINT from, POINT to) {
    // The cells the segment crossed lie within a cell of it; the counts are in the text.
    const int cellX = m_nWidth / draw_test::kGridCells + 2;
    const int cellY = m_nHeight / draw_test::kGridCells + 2;
    const RECT around{std::min(from.x, to.x) - cellX, std::min(from.y, to.y) - cellY,
                      std::max(from.x, to.x) + cellX, std::max(from.y, to.y) + cellY};
    ::InvalidateRect(m_hWnd, &around, FALSE);
    const RECT text{0, TextTop(m_nHeight) - 10, m_nWidth,
                    TextTop(m_nHeight) + kTextLines * kLineRoom};
    ::InvalidateRect(m_hWnd, &text, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CDrawTestDlg::RedrawAll() {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CDrawTestDlg::OnPaint() {
    CPaintDC dc(this);
    const HDC hDC = dc.m_hDC;
    if (!hDC) return;
    RECT client;
    GetClientRect(&client);
    surface_painter::PaintBackground(hDC, client, surface_painter::kBlack);
    if (!m_analysis) return;
    draw_test_painter::PaintGrid(hDC, client, *m_analysis);
    draw_test_painter::PaintStrokes(hDC, *m_analysis);
    draw_test_painter::PaintFindings(hDC, *m_analysis);

    std::vector<std::string> text;
    text.push_back(
        "Draw test: draw over the whole screen, edges and corners too. Esc or Close "
        "ends it.");
    char line[200];
    const std::size_t breaks = m_analysis->Breaks().size();
    std::snprintf(line, sizeof line, "%d of %d cells drawn over; %u break%s found.",
                  m_analysis->CoveredCells(), draw_test::kGridCells * draw_test::kGridCells,
                  static_cast<unsigned>(breaks), breaks == 1 ? "" : "s");
    text.push_back(line);
    std::string cluster = m_analysis->DescribeCluster();
    if (!cluster.empty()) {
        cluster[0] = static_cast<char>(cluster[0] - 'a' + 'A');
        text.push_back(cluster +
                       ": a strip the frame does not see well (dirt, the bezel, a "
                       "failed light).");
    }
    for (const draw_test::Stuck& s : m_analysis->StuckTouches()) {
        std::snprintf(line, sizeof line,
                      "A touch held at (%d, %d) for %u s: is something resting on the frame?",
                      s.at.x, s.at.y, static_cast<unsigned>(s.heldMs / 1000));
        text.push_back(line);
        if (text.size() == kTextLines) break;
    }
    if (m_bReportFailed) text.push_back("The report could not be written.");
    std::vector<const char*> lines;
    for (const std::string& t : text) lines.push_back(t.c_str());
    check_painter::PaintLines(hDC, client, TextTop(client.bottom), lines.data(),
                              static_cast<int>(lines.size()), surface_painter::kWhite);
}
