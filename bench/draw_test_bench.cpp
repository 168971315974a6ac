// The draw test against people and frames: seeded runs of the whole test through its model,
// each a person of some manner on a frame that is healthy, has a dead strip, or has something
// resting on it. Prints each case's rate against its goal; exits 1 when a goal is missed.
// Usage: draw_test_bench [RUNS_A_CASE]
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "drawing_models/draw_session.h"
#include "drawing_models/seeded_random.h"

namespace {

using drawing_models::Frame;
using drawing_models::Manner;
using drawing_models::Person;

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1920, 1080}, {800, 600}, {1366, 768}, {3840, 2160}, {1080, 1920}};

// Runs `runs` seeded runs over every core; each answers whether it met the case's goal.
long Count(long runs, const std::function<bool(std::uint32_t)>& run) {
    std::atomic<long> next{0}, met{0};
    std::vector<std::thread> threads;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < cores; ++t) {
        threads.emplace_back([&] {
            for (long k; (k = next++) < runs;) met += run(static_cast<std::uint32_t>(k)) ? 1 : 0;
        });
    }
    for (std::thread& t : threads) t.join();
    return met;
}

Screen ScreenOf(std::uint32_t seed) {
    return kScreens[seed % (sizeof kScreens / sizeof kScreens[0])];
}

// A healthy frame: the run is good when nothing is found.
bool Healthy(Manner manner, std::uint32_t seed) {
    const Screen screen = ScreenOf(seed);
    draw_test::DrawTestModel model(screen.width, screen.height);
    Person person(screen.width, screen.height, manner, seed * 7919u + 17);
    drawing_models::TakeDrawTest(model, person, Frame{}, true);
    return !model.Found().Any();
}

// One dead strip, 10 to 120 px wide: at the edge (the outermost 30 px), 20 to 50 px in, or
// anywhere. Good when exactly one strip is named, the right way up, within half a cell.
bool DeadStrip(int where, Manner manner, std::uint32_t seed) {
    const Screen screen = ScreenOf(seed);
    std::mt19937 random(seed * 104729u + 3);
    const auto uniform = [&](double low, double high) {
        return drawing_models::Uniform(random, low, high);
    };
    const bool vertical = uniform(0, 1) < 0.5;
    const double extent = vertical ? screen.width : screen.height;
    const double scale = std::max(std::min(screen.width, screen.height), 1080) / 1080.0;
    const double width = uniform(10, where == 0 ? 30 : 120) * scale;
    const bool far = uniform(0, 1) < 0.5;
    double from = where == 0   ? 0
                  : where == 1 ? uniform(20, 50) * scale
                               : uniform(0, extent - width);
    if (far && where != 2) from = extent - from - width;
    Frame frame;
    frame.dead.push_back({vertical, std::floor(from), std::floor(from + width) - 1});
    draw_test::DrawTestModel model(screen.width, screen.height);
    Person person(screen.width, screen.height, manner, seed * 7919u + 29);
    drawing_models::TakeDrawTest(model, person, frame, manner != Manner::Steady);
    const std::vector<draw_test::Strip>& strips = model.Strips();
    if (strips.size() != 1 || strips[0].vertical != vertical) return false;
    const double cell = std::min(screen.width, screen.height) / double(draw_test::kGridCells);
    const double truth = (frame.dead[0].from + frame.dead[0].to) / 2;
    return std::fabs(strips[0].At() - truth) <= cell / 2;
}

// Something resting for 6 to 10 s, still or jittering up to a hundredth of the smaller side,
// and in a third of the runs lost for 40 ms every 1 to 3 s; then the person takes the test.
// Good when a stuck touch is named where it rests.
bool Resting(std::uint32_t seed) {
    const Screen screen = ScreenOf(seed);
    std::mt19937 random(seed * 15485863u + 5);
    const auto uniform = [&](double low, double high) {
        return drawing_models::Uniform(random, low, high);
    };
    const calibration::Point at{static_cast<std::int32_t>(uniform(0.1, 0.9) * screen.width),
                                static_cast<std::int32_t>(uniform(0.1, 0.9) * screen.height)};
    const double jitter = uniform(0, 0.01) * std::min(screen.width, screen.height);
    const std::uint32_t flicker =
        uniform(0, 1) < 1.0 / 3 ? static_cast<std::uint32_t>(uniform(1000, 3000)) : 0;
    draw_test::DrawTestModel model(screen.width, screen.height);
    Person person(screen.width, screen.height, Manner::Steady, seed * 7919u + 41);
    drawing_models::Feed(
        model,
        drawing_models::Through(
            Frame{},
            person.Resting(at, static_cast<std::uint32_t>(uniform(6000, 10000)), jitter, flicker),
            person.Random()));
    drawing_models::TakeDrawTest(model, person, Frame{}, false);
    const double reach = 3 * std::min(screen.width, screen.height) / 100.0;
    for (const draw_test::Stuck& s : model.Analysis().StuckTouches()) {
        if (std::hypot(s.at.x - at.x, s.at.y - at.y) <= reach) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::atol(argv[1]) : 100000;
    if (runs < 1) {
        std::fputs("usage: draw_test_bench [RUNS_A_CASE]\n", stderr);
        return 2;
    }
    bool met = true;
    const auto report = [&](const char* what, long good, double goal) {
        const double share = double(good) / runs;
        const bool ok = goal >= 1 ? good == runs : share >= goal;
        met = met && ok;
        std::printf("| %s | %ld | %ld | %.3f %% | %s |\n", what, runs, good, 100 * share,
                    ok ? "yes" : "NO");
        std::fflush(stdout);
    };
    std::printf("| case | runs | good | share | goal met |\n|---|---|---|---|---|\n");
    for (const Manner manner : drawing_models::kManners) {
        char what[96];
        std::snprintf(what, sizeof what, "healthy frame, %s: nothing found",
                      drawing_models::MannerName(manner));
        report(what, Count(runs, [&](std::uint32_t seed) { return Healthy(manner, seed); }), 1);
    }
    const char* places[] = {"in the outermost 30 px", "20-50 px from an edge", "anywhere"};
    for (int where = 0; where < 3; ++where) {
        char what[96];
        std::snprintf(what, sizeof what, "dead strip %s: named once, within half a cell",
                      places[where]);
        report(what,
               Count(runs,
                     [&](std::uint32_t seed) {
                         return DeadStrip(where, drawing_models::kManners[seed % 8], seed);
                     }),
               0.99);
    }
    report("resting, still to 1 % jitter, some flickering: found",
           Count(runs, [](std::uint32_t seed) { return Resting(seed); }), 0.99);
    return met ? 0 : 1;
}
