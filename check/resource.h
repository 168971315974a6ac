// Resource and command ids of the check.
#pragma once

#define IDD_CHECK_DIALOG 140

#define IDC_CHECK_CLOSE 6
#define IDC_CHECK_AGAIN 9
#define IDC_CHECK_IMPROVE 10
