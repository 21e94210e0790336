// How long evaluating a tray bitmap takes (decode, locate, sample, convert) against merely
// reading the file's bytes. Prints both and their ratio.

#include "session/PositionSettings.h"
#include "support/CatalogueBuilder.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using brook::test::TrayBuilder;

// One machine with the sample-like catalogue and a six-pad tray, set up for repeated readings.
struct Bench {
    brook::test::TestMachine machine;
    std::filesystem::path trayFile;

    Bench() {
        brook::Module& module = machine.Build();
        brook::ProgramState& state = module.state;
        state.gAppFolder = state.gWorkFolder = "C:\\app";
        state.gStripDb = "C:\\app\\speedsys\\AllStrips.mdb";
        state.gImageFile = "C:\\app\\testoff.bmp";
        state.gScanner = state.gScannerModel = 1;
        state.gSanitizer = 1;
        state.gDPI = 96;
        state.gSkipTimer = true;
        state.gCalibrate = true; // keep the picture, so every reading does the same work
        brook::test::CatalogueBuilder()
            .Add({.strip = "Aquachrome Chlorine 6-Way",
                  .padCount = 6,
                  .formula = "G UG UG UG UG UG U",
                  .bright = 1,
                  .adjust = {"99.9", "99.9", "99.9", "99.9", "99.9", "99.9"},
                  .testName = {"Free", "Total", "pH", "Alk", "Hard", "Cya"}})
            .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        trayFile = machine.prefix.Root() / "drive_c/app/testoff.bmp";
        TrayBuilder()
            .RightStrip(TrayBuilder::AquachSixPads(),
                        brook::test::PadColours(6, brook::test::PadColourFor("G U", .55)))
            .WriteBmp(trayFile);
        brook::LoadPositionSettings(module.form, state, module.settings, machine.person);
        module.stripSetup.LoadStripSetup();
    }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void EvaluateTray(benchmark::State& state) {
    Bench& bench = Shared();
    for (auto _ : state) {
        bench.machine.module().state.gCalibrate = true;
        benchmark::DoNotOptimize(bench.machine.module().cycle.GetResults());
    }
}
BENCHMARK(EvaluateTray)->Unit(benchmark::kMicrosecond);

void ReadTrayFile(benchmark::State& state) {
    Bench& bench = Shared();
    for (auto _ : state) {
        std::ifstream in(bench.trayFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str());
    }
}
BENCHMARK(ReadTrayFile)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.count("EvaluateTray") && times_.count("ReadTrayFile") &&
            times_["ReadTrayFile"] > 0) {
            std::cout << "evaluation / file read: "
                      << times_["EvaluateTray"] / times_["ReadTrayFile"] << " times\n";
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
