#include "report/report_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

// A row's fields as a CSV reader splits them: quotes hold commas, "" is one quote.
std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (quoted || (c != '\r' && c != '\n')) {
            fields.back() += c;
        }
    }
    return fields;
}

std::size_t Column(const char* name) {
    const std::vector<std::string> header = Fields(kHeader);
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
}

TEST(ReportRow, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"", ""},
        {"KIOSK-07\\installer", "KIOSK-07\\installer"},
        {"status backup board", "status backup board"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, CsvField(c.text)) << c.text;
        EXPECT_EQ(std::vector<std::string>{c.text}, Fields(CsvField(c.text)));
    }
}

// The header keeps its old columns first: a report begun by an earlier version reads on.
TEST(ReportRow, TheHeaderOnlyGrowsAtTheEnd) {
    EXPECT_EQ(0u, std::string(kHeader).find("time,computer,screen,point,target x,target y,touch "
                                            "x,touch y,dx,dy,distance px,kind,x,y,held s,cells "
                                            "drawn,cells,breaks,stuck,strips,"));
    EXPECT_EQ("\r\n", std::string(kHeader).substr(std::string(kHeader).size() - 2));
}

// A script's row of the same run carries what its check measured, read back from the
// check's own outcome; nothing else is taken for a measurement.
TEST(ReportRow, ACheckMeasurementIsReadBackFromTheChecksOwnOutcomeAlone) {
    RunOutcome check;
    check.program = "ZorvaneCheck";
    check.account = "KIOSK, \"front\"";  // quotes and a comma on the way
    check.tolerancePx = 7.5590551;
    check.measured = true;
    check.worstPx = 3.26;
    check.meanPx = 1.04;
    const std::string row = OutcomeRow("2027-01-01T10:10:10+01:00", "KIOSK-07", "1920x1080", check);
    CheckMeasurement read;
    ASSERT_TRUE(ReadCheckMeasurement(kHeader + row, read));
    EXPECT_EQ("1920x1080", read.screen);
    EXPECT_DOUBLE_EQ(7.559, read.tolerancePx);
    EXPECT_TRUE(read.measured);
    EXPECT_DOUBLE_EQ(3.3, read.worstPx);
    EXPECT_DOUBLE_EQ(1.0, read.meanPx);

    check.measured = false;  // closed before a check completed
    ASSERT_TRUE(ReadCheckMeasurement(kHeader + OutcomeRow("t", "c", "800x600", check), read));
    EXPECT_FALSE(read.measured);
    EXPECT_EQ("800x600", read.screen);

    RunOutcome script = check;
    script.program = "calibrate.cmd";
    const std::string target = "t,c,1920x1080,1,192,108,193,109,1,1,1.4,target" +
                               std::string(Fields(kHeader).size() - 12, ',') + "\r\n";
    for (const std::string& other :
         {kHeader + OutcomeRow("t", "c", "s", script),  // another program's
          kHeader + target,                             // no outcome
          OutcomeRow("t", "c", "s", check),             // no header
          std::string(), std::string(kHeader)}) {
        EXPECT_FALSE(ReadCheckMeasurement(other, read)) << other;
    }
}

// A run not ended has no exit code yet: a fleet never reads one it did not end with.
TEST(ReportRow, ARunNotEndedHasNoExitCode) {
    RunOutcome running;
    running.program = "calibrate.cmd";
    running.verdict = kScriptAbandoned;
    running.running = true;
    const std::vector<std::string> fields = Fields(OutcomeRow("t", "c", "", running));
    EXPECT_EQ("abandoned", fields[Column("verdict")]);
    EXPECT_EQ("", fields[Column("exit code")]);
    running.running = false;
    EXPECT_EQ("0", Fields(OutcomeRow("t", "c", "", running))[Column("exit code")]);
}

// The tolerance is written as given, never rounded to another: a fleet compares runs by it.
TEST(ReportRow, TheToleranceIsWrittenAsItWasGiven) {
    const struct {
        double px;
        const char* written;
    } cases[] = {{10, "10.0"}, {2.5, "2.5"}, {0.01, "0.01"}, {2.25, "2.25"}, {7.5590551, "7.559"}};
    for (const auto& c : cases) {
        RunOutcome outcome;
        outcome.tolerancePx = c.px;
        const std::vector<std::string> fields = Fields(OutcomeRow("t", "c", "s", outcome));
        EXPECT_EQ(c.written, fields[Column("tolerance px")]) << c.px;
    }
}

TEST(ReportRow, AnOutcomeRowHasEveryColumnOfTheHeaderInItsPlace) {
    RunOutcome outcome;
    outcome.program = "ZorvaneCheck";
    outcome.version = "1.0.0";
    outcome.account = "KIOSK-07\\installer";
    outcome.tolerancePx = 10;
    outcome.verdict = verdict::kWithin;
    outcome.measured = true;
    outcome.worstPx = 3.26;
    outcome.meanPx = 1.04;
    outcome.action = action::kImproved;
    outcome.backup = "calibration-20261215-101010-improve.bin";
    outcome.exitCode = 0;
    const std::string row =
        OutcomeRow("2026-12-15T10:10:10+01:00", "KIOSK-07", "1920x1080", outcome);
    ASSERT_EQ("\r\n", row.substr(row.size() - 2));
    const std::vector<std::string> fields = Fields(row);
    ASSERT_EQ(Fields(kHeader).size(), fields.size());
    const struct {
        const char* column;
        const char* value;
    } expected[] = {
        {"time", "2026-12-15T10:10:10+01:00"},
        {"computer", "KIOSK-07"},
        {"screen", "1920x1080"},
        {"point", ""},
        {"distance px", ""},
        {"kind", "outcome"},
        {"strips", ""},
        {"program", "ZorvaneCheck"},
        {"version", "1.0.0"},
        {"account", "KIOSK-07\\installer"},
        {"tolerance px", "10.0"},
        {"verdict", "within"},
        {"worst px", "3.3"},
        {"mean px", "1.0"},
        {"action", "improved"},
        {"backup", "calibration-20261215-101010-improve.bin"},
        {"exit code", "0"},
        {"steps", ""},
    };
    for (const auto& e : expected) EXPECT_EQ(e.value, fields[Column(e.column)]) << e.column;
}

// A draw test of the run: what it found in its own columns, 0 when it ran and found nothing.
TEST(ReportRow, AnOutcomeRowSaysWhatTheRunsDrawTestFound) {
    RunOutcome outcome;
    outcome.program = "ZorvaneCheck";
    outcome.verdict = verdict::kWithin;
    outcome.exitCode = 6;
    const auto column = [&](const char* name) {
        return Fields(OutcomeRow("t", "c", "800x600", outcome))[Column(name)];
    };
    EXPECT_EQ("", column("breaks"));  // none ran
    outcome.drawTested = true;
    EXPECT_EQ("0", column("strips"));
    outcome.drawBreaks = 3;
    outcome.drawStuck = 1;
    outcome.drawStrips = 2;
    EXPECT_EQ("3", column("breaks"));
    EXPECT_EQ("1", column("stuck"));
    EXPECT_EQ("2", column("strips"));
    EXPECT_EQ("", column("cells"));
    EXPECT_EQ("within", column("verdict"));
    EXPECT_EQ(Fields(kHeader).size(), Fields(OutcomeRow("t", "c", "800x600", outcome)).size());
}

// What a run cannot say stays empty, never 0: no tolerance applies, nothing was measured.
TEST(ReportRow, WhatARunCannotSayIsLeftEmpty) {
    RunOutcome outcome;
    outcome.program = "calibrate.cmd";
    outcome.verdict = "no device";
    outcome.exitCode = 1;
    outcome.steps = "status";
    const std::vector<std::string> fields = Fields(OutcomeRow("t", "c", "", outcome));
    ASSERT_EQ(Fields(kHeader).size(), fields.size());
    for (const char* empty : {"screen", "tolerance px", "worst px", "mean px", "backup"}) {
        EXPECT_EQ("", fields[Column(empty)]) << empty;
    }
    EXPECT_EQ("1", fields[Column("exit code")]);
    EXPECT_EQ("status", fields[Column("steps")]);
    EXPECT_EQ(Fields(kHeader).size() - Column("program"), Fields(NoOutcomeColumns()).size() - 1);
}

}  // namespace
}  // namespace report
