// ZorvaneRecord's commands: back up, restore and show the device's calibration. Each
// returns the program's exit code: 0 done, 1 failed (the reason on one line of errors).
#pragma once

#include <string>

class TouchDevice;

struct CommandOutput {
    std::string out;     // for standard output
    std::string errors;  // for standard error, one line naming the cause
};

// Writes the device's record, as it delivered it, to a new file; never over an existing one.
int SaveCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output);
// Writes the device's record, as it delivered it, to a new file with a dated name in folder
// (made if missing), and prints that name on its first line: for scripts, which make the
// path themselves and so never read one back through a console's code page.
int BackupCommand(TouchDevice& device, const std::wstring& folder, CommandOutput& output);
// Puts the coefficient block and scale (bytes 29 to 56) of a saved record back on the
// device, keeping every other byte as the device has it now, and checks that they stuck.
int RestoreCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output);
// Prints the device's record decoded.
int ShowCommand(TouchDevice& device, CommandOutput& output);
