#pragma once

// The main of a bench program whose benches are registered as it starts, once their
// arguments have been read from the content (a bench for each level of the build, say).
#include <benchmark/benchmark.h>

namespace hog::bench {

inline int RunRegisteredAtStart(int argc, char** argv, void (*registerAll)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace hog::bench
