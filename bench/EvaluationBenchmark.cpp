// How long evaluating a tray bitmap takes (decode, locate, sample, convert) against the least
// the job could cost: one read() of the file into a buffer kept between runs. Each figure is
// the median of repetitions; the ratios are printed from those medians. A second tray of
// 2000 x 3000 pixels (the sample tray in its top-left corner, as a large scan holds it) shows
// what a scan of a higher resolution costs.

#include "platform/BitmapFile.h"
#include "support/CatalogueBuilder.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

using brook::test::TrayBuilder;

constexpr int kLargeWidth = 2000;
constexpr int kLargeHeight = 3000;
constexpr int kRepetitions = 9;

// One machine with a six-pad chlorine strip, set up for repeated readings of a tray file.
struct Bench {
    brook::test::TestMachine machine;
    std::filesystem::path trayFile;

    explicit Bench(bool large) {
        brook::Module& module = machine.BuildForReading();
        module.config.gScanner = module.config.gScannerModel = 1;
        module.choices.gCalibrate = true; // keep the picture, so every reading does the same work
        brook::test::CatalogueBuilder()
            .Add({.strip = "Aquachrome Chlorine 6-Way",
                  .padCount = 6,
                  .formula = "G UG UG UG UG UG U",
                  .bright = 1,
                  .adjust = {"99.9", "99.9", "99.9", "99.9", "99.9", "99.9"},
                  .testName = {"Free", "Total", "pH", "Alk", "Hard", "Cya"}})
            .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        trayFile = machine.prefix.Root() / "drive_c/app/testoff.bmp";
        TrayBuilder tray;
        tray.RightStrip(TrayBuilder::AquachSixPads(),
                        brook::test::PadColours(6, brook::test::PadColourFor("G U", .55)));
        brook::Bitmap picture = tray.Build();
        if (large) {
            brook::Bitmap scan{kLargeWidth, kLargeHeight, {}};
            scan.pixels.assign(static_cast<std::size_t>(kLargeWidth) * kLargeHeight, 0x00E0E0E0);
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    scan.pixels[static_cast<std::size_t>(y) * kLargeWidth + x] = picture.At(x, y);
                }
            }
            picture = std::move(scan);
        }
        brook::SaveBmpFile(picture, trayFile);
        module.stripSetup.LoadStripSetup(1);
    }
};

Bench& Sample() {
    static Bench bench(false);
    return bench;
}

Bench& Large() {
    static Bench bench(true);
    return bench;
}

void Evaluate(benchmark::State& state, Bench& bench) {
    for (auto _ : state) {
        bench.machine.module().choices.gCalibrate = true;
        benchmark::DoNotOptimize(bench.machine.module().cycle.GetResults());
    }
}

// The floor: the file's bytes in one read() into a buffer that outlives the runs.
void ReadOnce(benchmark::State& state, Bench& bench) {
    std::vector<char> buffer(std::filesystem::file_size(bench.trayFile));
    for (auto _ : state) {
        int fd = ::open(bench.trayFile.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void EvaluateSampleTray(benchmark::State& state) {
    Evaluate(state, Sample());
}
void ReadSampleTrayFile(benchmark::State& state) {
    ReadOnce(state, Sample());
}
void EvaluateLargeScan(benchmark::State& state) {
    Evaluate(state, Large());
}
BENCHMARK(EvaluateSampleTray)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(ReadSampleTrayFile)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(EvaluateLargeScan)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Keeps the median of each benchmark so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("sample tray evaluation / one read() of its file", "EvaluateSampleTray",
              "ReadSampleTrayFile");
        Ratio("2000 x 3000 scan evaluation / sample tray evaluation", "EvaluateLargeScan",
              "EvaluateSampleTray");
    }

private:
    void Ratio(const char* label, const std::string& numerator, const std::string& denominator) {
        if (medians_.count(numerator) != 0 && medians_.count(denominator) != 0 &&
            medians_[denominator] > 0) {
            std::cout << label << ": " << medians_[numerator] / medians_[denominator]
                      << " times (medians of " << kRepetitions << ")\n";
        }
    }
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
