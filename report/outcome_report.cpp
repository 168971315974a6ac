#include "outcome_report.h"

#include "report_file.h"

namespace report {

std::string OutcomeRowNow(const std::string& screen, RunOutcome outcome) {
    outcome.version = ZORVANE_VERSION;
    outcome.account = AccountName();
    return OutcomeRow(TimeStamp(), ComputerName(), screen, outcome);
}

}  // namespace report
