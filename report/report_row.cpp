#include "report_row.h"

#include <cstdio>

namespace report {

const char kHeader[] =
    "time,computer,screen,point,target x,target y,touch x,touch y,dx,dy,distance px,kind,x,y,"
    "held s,cells drawn,cells,breaks,stuck,strips,program,version,account,tolerance px,verdict,"
    "worst px,mean px,action,backup,exit code,steps\r\n";

namespace {

constexpr int kOutcomeColumnCount = 11;

std::string Pixels(double pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", pixels);
    return text;
}

}  // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string OutcomeColumns(const RunOutcome& outcome) {
    std::string columns;
    for (const std::string& field :
         {outcome.program, outcome.version, outcome.account,
          outcome.tolerancePx > 0 ? Pixels(outcome.tolerancePx) : std::string(), outcome.verdict,
          outcome.measured ? Pixels(outcome.worstPx) : std::string(),
          outcome.measured ? Pixels(outcome.meanPx) : std::string(), outcome.action, outcome.backup,
          std::to_string(outcome.exitCode), outcome.steps}) {
        columns += "," + CsvField(field);
    }
    return columns;
}

std::string NoOutcomeColumns() { return std::string(kOutcomeColumnCount, ','); }

std::string OutcomeRow(const std::string& time, const std::string& computer,
                       const std::string& screen, const RunOutcome& outcome) {
    // point .. distance px, then kind, then x .. strips.
    return CsvField(time) + "," + CsvField(computer) + "," + CsvField(screen) + ",,,,,,,,," +
           "outcome,,,,,,,," + OutcomeColumns(outcome) + "\r\n";
}

}  // namespace report
