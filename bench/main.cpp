#include <benchmark/benchmark.h>

#include <cstring>

#include "GameRun.h"
#include "platform/data/Project.h"

namespace {
// Prints as usual and remembers whether any benchmark stopped with an error,
// so that a run that skipped one fails.
class Reporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

// The one entry point of flail_bench; every other file only adds benchmarks.
// `--smoke` (CTest) shortens the whole-fight scenarios; `--shots DIR` keeps pictures.
int main(int argc, char** argv) {
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0) flail::bench::smoke = true;
        else if (i > 0 && std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) flail::bench::shots = argv[++i];
        else argv[kept++] = argv[i];
    }
    argc = kept;
    flail::Assets::setRoot(FLAIL_ASSETS_DIR);
    flail::Assets::setGenerated(FLAIL_GENERATED_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
