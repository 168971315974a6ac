// Runs a program of this build to its end, as a script would: its exit code and what it
// wrote to standard output and standard error, read as text (CR LF becomes LF). The child
// inherits the environment. A start that Wine fails is tried again, and said so.
#pragma once

#include <windows.h>

#include <string>

struct ProgramRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string errors;
    DWORD startError = 0;  // CreateProcess's error when it could not start the program
};

// commandLine: the program and its arguments, quoted as CreateProcess takes them.
ProgramRun RunProgram(const std::wstring& commandLine);
