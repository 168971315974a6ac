@echo off
rem Calibrates the touch frame the safe way, in one go: backs its calibration
rem up, runs the board, runs the check (improving when it fails), and puts the
rem backup back when the check still fails.
rem Usage: calibrate.cmd [TOLERANCE]  (in pixels, or in millimetres as 2mm;
rem        10 pixels when none is given)
rem Exit codes:
rem   0  calibrated, and the check passed
rem   1  no backup could be saved (no ZorvaneLib.dll, the frame not connected):
rem      nothing was changed
rem   2  the board wrote nothing (Exit, Esc, no device): the frame is as it was
rem   3  the check did not pass, or was closed: the backup was put back
rem   4  the backup could not be put back: the frame may be left changed
setlocal EnableExtensions DisableDelayedExpansion
set "HERE=%~dp0"
set "TOLERANCE=%~1"
if not defined TOLERANCE set "TOLERANCE=10"
set "BACKUPS=%LOCALAPPDATA%\Zorvane\Touch Calibration\Backups"

echo 1. Backing up the touch frame's calibration to "%BACKUPS%"
set "NAME="
rem The file's name comes back, not its path: a path read through the console's
rem code page could lose its characters.
set "RECORD=%HERE%ZorvaneRecord.exe"
for /f "usebackq delims=" %%n in (`call "%RECORD%" backup "%BACKUPS%"`) do (
  if not defined NAME set "NAME=%%n"
)
if not defined NAME goto no_backup
set "BACKUP=%BACKUPS%\%NAME%"
echo    Saved as %NAME%

echo 2. Calibrating: touch each target, then OK.
start "" /wait "%HERE%ZorvaneController.exe"
set "BOARD=%ERRORLEVEL%"
if not "%BOARD%"=="0" goto board_wrote_nothing

echo 3. Checking: touch each of the nine targets.
start "" /wait "%HERE%ZorvaneCheck.exe" --tolerance %TOLERANCE% --improve
set "CHECK=%ERRORLEVEL%"
if "%CHECK%"=="0" goto calibrated

echo 4. The check did not pass (exit code %CHECK%): putting the backup back.
call "%RECORD%" restore "%BACKUP%"
if errorlevel 1 goto not_restored
echo The touch frame's calibration is as it was before.
exit /b 3

:calibrated
echo The touch frame is calibrated and within the tolerance (%TOLERANCE%).
echo The calibration before it is saved in "%BACKUP%".
exit /b 0

:no_backup
echo No backup could be saved, so nothing was changed.
exit /b 1

:board_wrote_nothing
echo The board wrote nothing (exit code %BOARD%): the touch frame is as it was.
exit /b 2

:not_restored
echo THE BACKUP COULD NOT BE PUT BACK: the touch frame may be left changed.
echo Put it back by hand: ZorvaneRecord restore "%BACKUP%"
exit /b 4
