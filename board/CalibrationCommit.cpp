// On OK: solve the correction, fold it into the device's record, write the record back.
#include "DrawBoardDlg.h"

#include "calibration/calibration.h"

void CDrawBoardDlg::CommitCalibration() {
    if (!m_bPointsReady || m_nConnectCount <= 0) return;
    // Without a received record there is no device data to fold the correction into.
    if (!m_bTouchParamReceived) return;

    RECT client;
    GetClientRect(&client);
    const std::int32_t width = client.right - client.left;
    const std::int32_t height = client.bottom - client.top;
    calibration::Point targets[3];
    calibration::TargetCentres(width, height, targets);
    const calibration::Point touches[3] = {{m_ptTouch[0].x, m_ptTouch[0].y},
                                           {m_ptTouch[1].x, m_ptTouch[1].y},
                                           {m_ptTouch[2].x, m_ptTouch[2].y}};

    calibration::CalibrationTransform transform{};
    if (calibration::SolveCalibration(targets, touches, width, height, transform) !=
        calibration::SolveStatus::Solved) {
        return;
    }
    calibration::CoefficientBlock block = ReadCoefficientBlock(m_touchParam);
    if (calibration::ComposeTouchParam(transform, block) != calibration::ComposeStatus::Composed) {
        return;
    }
    WriteCoefficientBlock(m_touchParam, block);

    ::Sleep(10);
    WriteTouchParam(0);
}

bool CDrawBoardDlg::WriteTouchParam(int nDevice) {
    if (m_nConnectCount <= 0) return false;
    m_pfnSetAllTouchParam(nDevice, &m_touchParam);
    m_pfnAllfirmWareParamSet(nDevice);
    return true;
}
