// Resource and command ids of the check.
#pragma once

#define IDD_CHECK_DIALOG 140
#define IDD_DRAW_TEST_DIALOG 141

#define IDC_CHECK_CLOSE 6
#define IDC_CHECK_AGAIN 9
#define IDC_CHECK_IMPROVE 10
#define IDC_CHECK_PUT_BACK 11
#define IDC_CHECK_LIST_BACK 12
#define IDC_CHECK_DRAW_TEST 13
#define IDC_DRAW_TEST_CLOSE 14
// The rows of the backups' list: one id each, from the first.
#define IDC_CHECK_BACKUP_ROW 100
