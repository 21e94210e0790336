// What serving one host request costs the module beyond the waits it must keep: on the
// virtual clock (every wait instant) a request's whole cost, and in real time the time it
// spends outside its mandated sleeps (settle pauses, delays, the file deletions' settling, the
// five seconds between passes).

#include "platform/SystemClock.h"
#include "support/CatalogueBuilder.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>

namespace {

using brook::test::TrayBuilder;

// Sums the time the module spends asleep, to tell its mandated waits from its own work.
class SleepAccountingClock : public brook::Clock {
public:
    double MonotonicSeconds() override { return real_.MonotonicSeconds(); }
    double TimeOfDaySeconds() override { return real_.TimeOfDaySeconds(); }
    void SleepMilliseconds(int milliseconds) override {
        double start = real_.MonotonicSeconds();
        real_.SleepMilliseconds(milliseconds);
        asleep += real_.MonotonicSeconds() - start;
    }
    void PumpEvents() override { real_.PumpEvents(); }
    double asleep = 0;

private:
    brook::SystemClock real_;
};

// The time the host in the process spent writing its scans: the host's work, not the module's.
double hostSeconds = 0;

// A module ready to serve a request for the six-pad chlorine strip, with a host in the same
// process that writes the tray the moment it is started to scan (scanner kind 2: two passes).
void Prepare(brook::test::TestMachine& machine) {
    brook::Module& module = machine.BuildForReading();
    module.config.gResultsFile = "C:\\app\\Results.txt";
    module.config.gGoScanFile = "C:\\app\\GoScan.txt";
    brook::test::CatalogueBuilder()
        .Add({.strip = "Aquachrome Chlorine 6-Way",
              .padCount = 6,
              .stripId = "1",
              .formula = "G UG UG UG UG UG U",
              .adjust = {"99.9", "99.9", "99.9", "99.9", "99.9", "99.9"},
              .testName = {"Free", "Total", "pH", "Alk", "Hard", "Cya"}})
        .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    auto tray = std::make_shared<TrayBuilder>();
    tray->RightStrip(TrayBuilder::AquachSixPads(),
                     brook::test::PadColours(6, brook::test::PadColourFor("G U", .55)));
    auto image = machine.prefix.Root() / "drive_c/app/testoff.bmp";
    machine.programs.OnStart([tray, image](const auto& start) {
        if (start.commandLine.ends_with("CLDR")) {
            auto begin = std::chrono::steady_clock::now();
            tray->WriteBmp(image);
            hostSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
    });
}

// One request and then the close: the request file is taken first, the close on the next
// round of the loop.
void ServeOneRequest(brook::test::TestMachine& machine) {
    machine.prefix.WriteHostFile("drive_c/app/GoScan.txt", "1\r\n");
    machine.prefix.WriteHostFile("drive_c/app/Close.txt", "");
    try {
        machine.module().hostCycle.NotReady();
    } catch (const brook::test::ProgramEnded&) {
    }
}

void RequestOnTheVirtualClock(benchmark::State& state) {
    brook::test::TestMachine machine;
    Prepare(machine);
    double waited = 0;
    for (auto _ : state) {
        double start = machine.clock.MonotonicSeconds();
        ServeOneRequest(machine);
        waited = machine.clock.MonotonicSeconds() - start;
    }
    state.counters["mandated_waits_s"] = waited;
}
BENCHMARK(RequestOnTheVirtualClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void RequestInRealTime(benchmark::State& state) {
    SleepAccountingClock clock;
    brook::test::TestMachine machine(clock);
    Prepare(machine);
    // The first request also loads the image decoder and the catalogue engine; the module
    // pays that once, so the measured request is the second.
    ServeOneRequest(machine);
    for (auto _ : state) {
        clock.asleep = 0;
        hostSeconds = 0;
        auto start = std::chrono::steady_clock::now();
        ServeOneRequest(machine);
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["asleep_s"] = clock.asleep;
        state.counters["host_ms"] = hostSeconds * 1000;
        state.counters["overhead_ms"] = (wall - clock.asleep - hostSeconds) * 1000;
    }
}
// About twenty seconds of real waiting for each request: one measured after one to warm up.
BENCHMARK(RequestInRealTime)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
