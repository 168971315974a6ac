// calibration-accuracy: how much of a frame's misalignment one calibration removes.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <iostream>
#include <thread>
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

// The proof at scale: every finger, mounting and screen, `runs` times each, as the check
// improves and the next check proves or puts back. Cells run on every core.
int PrintProofTable(int runs) {
    struct Cell {
        const accuracy::Finger* finger;
        std::pair<int, int> screen;
        const accuracy::Case* mounting;
        accuracy::Start start;
        accuracy::ImproveRuns result;
    };
    std::vector<Cell> cells;
    for (const accuracy::Start start : {accuracy::Start::Board, accuracy::Start::Good}) {
        for (const accuracy::Finger& finger : accuracy::SimulationFingers()) {
            for (const auto& screen : accuracy::ProofScreens()) {
                for (const accuracy::Case& c : accuracy::TableCases()) {
                    // A quarter turn fits only a square screen.
                    if (c.squareScreens && screen.first != screen.second) continue;
                    cells.push_back({&finger, screen, &c, start, {}});
                }
            }
        }
    }
    // Each finger and screen gets `runs` runs, shared among the mountings that fit it.
    const auto perMounting = [runs](const std::pair<int, int>& screen) {
        int mountings = 0;
        for (const accuracy::Case& c : accuracy::TableCases()) {
            mountings += !c.squareScreens || screen.first == screen.second;
        }
        return (runs + mountings - 1) / mountings;
    };
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < cores; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < cells.size(); i = next++) {
                Cell& cell = cells[i];
                cell.result = accuracy::SimulateImproving(cell.screen.first, cell.screen.second,
                                                          cell.mounting->error, *cell.finger,
                                                          perMounting(cell.screen), cell.start);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();

    std::printf(
        "\n| from | finger | screen | runs | written | kept | largest error before / after, px | "
        "grew > 0.5 px | grew > 1 px | most it grew, px |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    long long allRuns = 0, grewHalf = 0, grewPixel = 0, goodRuns = 0, goodHalf = 0, goodPixel = 0;
    double exactWorst = 0;
    for (std::size_t i = 0; i < cells.size();) {
        accuracy::ImproveRuns all;
        const std::size_t first = i;
        bool any = false;
        for (; i < cells.size() && cells[i].finger == cells[first].finger &&
               cells[i].screen == cells[first].screen && cells[i].start == cells[first].start;
             ++i) {
            const accuracy::ImproveRuns& r = cells[i].result;
            if (r.runs == 0) continue;
            all.runs += r.runs, all.written += r.written, all.kept += r.kept;
            all.grewHalfPixel += r.grewHalfPixel, all.grewPixel += r.grewPixel;
            all.worstAfter = std::fmax(all.worstAfter, r.worstAfter);
            all.worstBefore = std::fmax(all.worstBefore, r.worstBefore);
            all.largestGrowth =
                any ? std::fmax(all.largestGrowth, r.largestGrowth) : r.largestGrowth;
            any = true;
            // From a calibration within a pixel: what people's touches may do to it.
            if (r.worstBefore <= 1) {
                goodRuns += r.runs, goodHalf += r.grewHalfPixel, goodPixel += r.grewPixel;
            }
            if (cells[i].start == accuracy::Start::Board && cells[i].finger->scatterHigh == 0 &&
                cells[i].finger->misclickPixels == 0 && cells[i].finger->edgeStopped == 0) {
                exactWorst = std::fmax(exactWorst, r.worstAfter);
            }
        }
        allRuns += all.runs, grewHalf += all.grewHalfPixel, grewPixel += all.grewPixel;
        std::printf("| %s | %s | %d x %d | %d | %d | %d | %.2f / %.2f | %d | %d | %.2f |\n",
                    cells[first].start == accuracy::Start::Board ? "the board" : "within 2 px",
                    cells[first].finger->name.c_str(), cells[first].screen.first,
                    cells[first].screen.second, all.runs, all.written, all.kept, all.worstBefore,
                    all.worstAfter, all.grewHalfPixel, all.grewPixel, all.largestGrowth);
    }
    std::printf(
        "\n%lld runs in all: the largest error grew by more than 0.5 px in %lld, by more "
        "than 1 px in %lld.\n",
        allRuns, grewHalf, grewPixel);
    std::printf(
        "From a calibration within 1 px (%lld runs): more than 0.5 px in %lld, more than "
        "1 px in %lld.\n",
        goodRuns, goodHalf, goodPixel);
    std::printf("An exact finger: at most %.2f px after one improvement.\n", exactWorst);
    const bool met = goodHalf * 10000 <= goodRuns && goodPixel == 0 && exactWorst <= 2;
    std::printf("%s\n", met ? "goals met" : "GOALS NOT MET");
    return met ? 0 : 1;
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
    if (argc == 3 && std::strcmp(argv[1], "--proof") == 0) {
        return PrintProofTable(std::atoi(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << "usage: calibration-accuracy [--heatmap FILE.svg | --proof RUNS]\n\n"
                     "Prints, for known frame misalignments and common screen sizes, the error in\n"
                     "pixels (max and mean over a 41 x 41 grid) before and after one calibration\n"
                     "whose three touches land exactly on the targets, and after the check's\n"
                     "improvement from nine touches. --heatmap also writes the residual after\n"
                     "calibrating over a 1920 x 1080 screen for offset, scale and rotation.\n"
                     "--proof RUNS prints only the improvements' proof: every finger, mounting\n"
                     "and screen RUNS times, kept when the next check's touches prove them;\n"
                     "exits 1 unless the goals in bench/README.md are met.\n";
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
    PrintRoundingTable();
    if (argc == 3 && std::strcmp(argv[1], "--heatmap") == 0) {
        WriteHeatMap(argv[2], 1920, 1080, accuracy::TableCases()[6].error);
        std::printf("\nheat map: %s\n", argv[2]);
    }
    return 0;
}
