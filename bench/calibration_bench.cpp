// Solve + compose per calibration, the whole arithmetic of one commit.
#include <benchmark/benchmark.h>

#include "calibration/calibration.h"

namespace {

void BM_SolveAndCompose(benchmark::State& state) {
    calibration::Point targets[3];
    calibration::TargetCentres(1920, 1080, targets);
    calibration::Point touches[3] = {{195, 111}, {1722, 104}, {189, 975}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(touches);
        calibration::CalibrationTransform transform{};
        calibration::SolveCalibration(targets, touches, 1920, 1080, transform);
        calibration::CoefficientBlock block{4100, 80, -20480, -120, 4050, 40960, 4096};
        calibration::ComposeTouchParam(transform, block);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_SolveAndCompose);

}  // namespace

BENCHMARK_MAIN();
