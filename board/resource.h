// Resource and command ids of the board.
#pragma once

#define IDD_DRAWBOARD_DIALOG 132

#define IDC_BOARD_EXIT 6
#define IDC_BOARD_OK 7
#define IDC_BOARD_RETRY 8
