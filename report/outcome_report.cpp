#include "outcome_report.h"

namespace report {

std::string OutcomeRowNow(const std::string& screen, RunOutcome outcome,
                          const std::string& endedAt) {
    outcome.version = ZORVANE_VERSION;
    outcome.account = AccountName();
    return OutcomeRow(endedAt, ComputerName(), screen, outcome);
}

}  // namespace report
