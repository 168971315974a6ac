// A run's outcome row, with what the run itself cannot know filled in: the time, the
// computer, the program's version and the account. The caller appends it to the run's
// report and saves it as the machine's last result.
#pragma once

#include <string>

#include "report_row.h"

namespace report {

// screen: "1920x1080", or empty for a run that showed none.
std::string OutcomeRowNow(const std::string& screen, RunOutcome outcome);

}  // namespace report
