// The machine's last result: a small file in the machine's folder, beside its backups and
// report, that holds the header and the outcome row of the last run of any of the programs.
// A fleet tool (an Intune detection script, an SCCM inventory) reads how the last run ended
// there without parsing a report that grows without end.
#pragma once

#include <string>

namespace report {

constexpr wchar_t kLastResultName[] = L"last-result.csv";

// The file's path; empty when the machine's folder cannot be named.
std::wstring LastResultPath();

// Replaces the last result with this outcome row. Every account may replace it: kiosks run
// the programs under their own.
bool SaveLastResult(const std::string& outcomeRow);

// The file's contents, empty when there is none.
std::string ReadLastResult();

}  // namespace report
