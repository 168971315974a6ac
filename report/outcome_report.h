// A run's outcome row, with what the run itself cannot know filled in: the time, the
// computer, the program's version and the account. The caller appends it to the run's
// report and saves it as the machine's last result.
#pragma once

#include <string>

#include "report_file.h"
#include "report_row.h"

namespace report {

// screen: "1920x1080", or empty for a run that showed none. endedAt: the run's end as
// TimeStamp() gives it, taken once, so that its report and its last result hold one row.
std::string OutcomeRowNow(const std::string& screen, RunOutcome outcome,
                          const std::string& endedAt = TimeStamp());

}  // namespace report
