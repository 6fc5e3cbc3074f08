#include <benchmark/benchmark.h>

// The one entry point of flail_bench; every other file only adds benchmarks.
BENCHMARK_MAIN();
