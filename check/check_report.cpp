#include "check_report.h"

#include <cmath>
#include <cstdio>

#include "report/report_file.h"
#include "report/report_row.h"

bool AppendCheckReport(const std::wstring& path, int width, int height,
                       const calibration::Point targets[], const calibration::Point touches[],
                       std::size_t count, const std::string& checkColumns) {
    std::string rows;
    const std::string stamp = report::TimeStamp();
    // Quoted as every row quotes it, should it ever need quotes.
    const std::string computer = report::CsvField(report::ComputerName());
    for (std::size_t i = 0; i < count; ++i) {
        const int dx = touches[i].x - targets[i].x, dy = touches[i].y - targets[i].y;
        char row[256];
        std::snprintf(row, sizeof row, "%s,%s,%dx%d,%u,%d,%d,%d,%d,%d,%d,%.1f,target,,,,,,,,%s\r\n",
                      stamp.c_str(), computer.c_str(), width, height, static_cast<unsigned>(i + 1),
                      targets[i].x, targets[i].y, touches[i].x, touches[i].y, dx, dy,
                      std::hypot(dx, dy), checkColumns.c_str());
        rows += row;
    }
    return report::AppendRows(path, rows);
}

bool AppendDrawReport(const std::wstring& path, int width, int height,
                      const draw_test::DrawAnalysis& analysis, std::uint32_t nowMs) {
    std::string rows;
    // Quoted as every row quotes it, should it ever need quotes.
    const std::string computer = report::CsvField(report::ComputerName());
    const auto add = [&](std::uint32_t ms, const char* kind, const std::string& place,
                         const std::string& rest) {
        char row[256];
        std::snprintf(row, sizeof row, "%s,%s,%dx%d,,,,,,,,,%s,%s,%s%s\r\n",
                      report::TimeStamp(nowMs - ms).c_str(), computer.c_str(), width, height, kind,
                      place.c_str(), rest.c_str(), report::NoOutcomeColumns().c_str());
        rows += row;
    };
    const auto place = [](long x, long y) { return std::to_string(x) + "," + std::to_string(y); };
    const std::vector<draw_test::Strip>& strips = analysis.Strips();
    char summary[120];
    std::snprintf(summary, sizeof summary, ",%d,%d,%u,%u,%u", analysis.CoveredCells(),
                  draw_test::kGridCells * draw_test::kGridCells,
                  static_cast<unsigned>(analysis.Breaks().size()),
                  static_cast<unsigned>(analysis.StuckTouches().size()),
                  static_cast<unsigned>(strips.size()));
    add(nowMs, "summary", ",", summary);
    for (const draw_test::Break& b : analysis.Breaks()) {
        add(b.ms, "break", place(b.at.x, b.at.y), ",,,,,");
    }
    for (const draw_test::Stuck& s : analysis.StuckTouches()) {
        char held[40];
        std::snprintf(held, sizeof held, "%.1f,,,,,", s.heldMs / 1000.0);
        add(s.sinceMs, "stuck", place(s.at.x, s.at.y), held);
    }
    for (const draw_test::Strip& s : strips) {
        add(nowMs, "cluster", s.vertical ? std::to_string(s.at) + "," : "," + std::to_string(s.at),
            ",,,,,");
    }
    return report::AppendRows(path, rows);
}
