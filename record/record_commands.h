// ZorvaneRecord's commands: back up, list, restore, undo and show the device's calibration.
// Each returns the program's exit code: 0 done, 1 failed (the reason on one line of errors).
// Every command that writes the device first saves what it replaces to the machine's store.
#pragma once

#include <string>
#include <vector>

class TouchDevice;

struct CommandOutput {
    std::string out;     // for standard output
    std::string errors;  // for standard error, one line naming the cause
};

// Writes the device's record, as it delivered it, to a new file; never over an existing one.
int SaveCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output);
// Writes the device's record, as it delivered it, to a new file with a dated name in folder
// (made if missing; the machine's store when empty), and prints that name on its first
// line: for scripts, which never read a path back through a console's code page.
int BackupCommand(TouchDevice& device, const std::wstring& folder, CommandOutput& output);
// Puts a saved record back on the device and checks that it stuck: the whole record when
// it is this frame's, else its calibration (bytes 29 to 56) alone, with a warning. A block
// that changes where touches land beyond any mounting goes back only when anyway.
int RestoreCommand(TouchDevice& device, const std::wstring& file, bool anyway,
                   CommandOutput& output);
// The same for a backup in the store, named as list prints it.
int PutBackCommand(TouchDevice& device, const std::wstring& name, bool anyway,
                   CommandOutput& output);
// Puts back the newest backup: the calibration before the last write.
int UndoCommand(TouchDevice& device, bool anyway, CommandOutput& output);
// Prints the backups, newest first: name, when, and which write followed.
int ListCommand(CommandOutput& output);
// Prints the machine store's folder, made if missing.
int FolderCommand(CommandOutput& output);
// Prints the device's record decoded.
int ShowCommand(TouchDevice& device, CommandOutput& output);
