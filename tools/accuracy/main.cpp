// calibration-accuracy: how much of a frame's misalignment one calibration removes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <iostream>
#include <vector>

#include "accuracy_model.h"
#include "calibration/plausibility.h"

namespace {

// A coloured grid of the residual after calibration: green 0 px to red 10 px or more.
void WriteHeatMap(const char* path, int width, int height, const accuracy::Misalignment& e) {
    const accuracy::Outcome outcome = accuracy::Simulate(width, height, e);
    constexpr int kCell = 20;
    std::ofstream svg(path);
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width / 2 << "' height='"
        << height / 2 + 40 << "' viewBox='0 0 " << width << ' ' << height + 80 << "'>\n";
    for (int y = 0; y < height; y += kCell) {
        for (int x = 0; x < width; x += kCell) {
            const double r = accuracy::ResidualAt(width, height, e, outcome.block, x + kCell / 2.0,
                                                  y + kCell / 2.0);
            const double t = std::fmin(r / 10.0, 1.0);
            svg << "<rect x='" << x << "' y='" << y << "' width='" << kCell << "' height='" << kCell
                << "' fill='rgb(" << static_cast<int>(255 * t) << ','
                << static_cast<int>(200 * (1 - t)) << ",60)'/>\n";
        }
    }
    char caption[256];
    std::snprintf(caption, sizeof caption,
                  "%d x %d, %s: residual after calibration, green 0 px to red 10+ px "
                  "(max %.1f, mean %.1f px)",
                  width, height, e.name.c_str(), outcome.after.maxPixels, outcome.after.meanPixels);
    svg << "<text x='10' y='" << height + 55 << "' font-size='36' font-family='sans-serif'>"
        << caption << "</text>\n</svg>\n";
}

// Improve after the board, with touches as people make them: every mounting of the table
// that the board calibrates, on each wide screen, kRuns times each.
void PrintImprovingTable() {
    constexpr int kRuns = 40;
    std::printf(
        "\n| finger | screen | runs | written | asked again | largest error before / after, "
        "px | most it grew, px |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const accuracy::Finger& finger : accuracy::SimulationFingers()) {
        for (const auto& [width, height] : accuracy::TableScreens(accuracy::TableCases()[0])) {
            accuracy::ImproveRuns all;
            bool first = true;
            for (const accuracy::Case& c : accuracy::TableCases()) {
                if (c.squareScreens) continue;
                const accuracy::ImproveRuns r =
                    accuracy::SimulateImproving(width, height, c.error, finger, kRuns);
                all.runs += r.runs, all.written += r.written, all.retaken += r.retaken;
                all.worstBefore = std::fmax(all.worstBefore, r.worstBefore);
                all.worstAfter = std::fmax(all.worstAfter, r.worstAfter);
                if (r.runs == 0) continue;
                all.largestGrowth =
                    first ? r.largestGrowth : std::fmax(all.largestGrowth, r.largestGrowth);
                first = false;
            }
            std::printf("| %s | %d x %d | %d | %d | %d | %.1f / %.1f | %.2f |\n",
                        finger.name.c_str(), width, height, all.runs, all.written, all.retaken,
                        all.worstBefore, all.worstAfter, all.largestGrowth);
        }
    }
}

void PrintRoundingTable() {
    std::printf(
        "\n| raw readings | calibrations written | most lost to whole numbers, px | where | "
        "refused (over 0.25 %% of the larger side) |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const std::int32_t rawMax : {4095, 16383, 65535, 262143, 1048575}) {
        const accuracy::RoundingLoss loss = accuracy::BoardRoundingLoss(rawMax);
        std::printf("| 0..%d | %d | %.1f | %s | %d |\n", rawMax, loss.written, loss.worstPixels,
                    loss.where.c_str(), loss.refused);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << "usage: calibration-accuracy [--heatmap FILE.svg]\n\n"
                     "Prints, for known frame misalignments and common screen sizes, the error in\n"
                     "pixels (max and mean over a 41 x 41 grid) before and after one calibration\n"
                     "whose three touches land exactly on the targets, and after the check's\n"
                     "improvement from nine touches. --heatmap also writes the residual after\n"
                     "calibrating over a 1920 x 1080 screen for offset, scale and rotation.\n";
        return 0;
    }
    std::printf(
        "| misalignment | screen | before: max / mean px | after calibrating: max / mean "
        "px | after improving: max / mean px |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const accuracy::Case& c : accuracy::TableCases()) {
        for (const auto& size : accuracy::TableScreens(c)) {
            const accuracy::Outcome o = accuracy::Simulate(size.first, size.second, c.error);
            std::printf("| %s | %d x %d | %.1f / %.1f | ", c.error.name.c_str(), size.first,
                        size.second, o.before.maxPixels, o.before.meanPixels);
            if (o.written) {
                std::printf("%.1f / %.1f | ", o.after.maxPixels, o.after.meanPixels);
            } else {
                std::printf("refused, nothing written | ");
            }
            if (o.improved) {
                std::printf("%.1f / %.1f |\n", o.afterImproving.maxPixels,
                            o.afterImproving.meanPixels);
            } else {
                std::printf("refused, nothing written |\n");
            }
        }
    }
    PrintImprovingTable();
    PrintRoundingTable();
    if (argc == 3 && std::strcmp(argv[1], "--heatmap") == 0) {
        WriteHeatMap(argv[2], 1920, 1080, accuracy::TableCases()[6].error);
        std::printf("\nheat map: %s\n", argv[2]);
    }
    return 0;
}
