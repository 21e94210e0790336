#pragma once

#include "app/Module.h"
#include "platform/FileSystem.h"
#include "platform/Machine.h"
#include "platform/Platform.h"
#include "platform/ProgramExit.h"
#include "platform/Registry.h"
#include "platform/VirtualClock.h"
#include "support/FakeScannerSources.h"
#include "support/RecordingProgramStarter.h"
#include "support/ScriptedOperator.h"
#include "support/TempPrefix.h"

#include <memory>
#include <string>

namespace brook::test {

// Thrown where the program would end, so a test can watch ReturnToHost finish.
struct ProgramEnded {};

class RecordingExit : public ProgramExit {
public:
    [[noreturn]] void EndProgram() override {
        ++ends;
        lastStatus = 0;
        throw ProgramEnded{};
    }
    [[noreturn]] void EndProgramWithStatus(int status) override {
        ++ends;
        lastStatus = status;
        throw ProgramEnded{};
    }
    int ends = 0;
    int lastStatus = -1;
};

// A whole machine for scenario tests: a temporary prefix with real files and registry, a
// virtual clock, a scripted person, recorded program starts and an observable program end.
// Registry files and folders are set up first; Build() then wires the module over them.
class TestMachine {
public:
    static constexpr int kScreenWidthTwips = FixedScreen::kStandardWidthTwips;
    static constexpr int kScreenHeightTwips = FixedScreen::kStandardHeightTwips;

    TestMachine();
    // The same machine on another clock (a real one, for measurements in real time).
    explicit TestMachine(Clock& otherClock);

    Module& Build();
    // Builds the module ready to read strips in an application folder (created): hand-off
    // paths there, scanner kind and model 2, sanitizer 1, 96 dpi, a delay of one second, no
    // development timer, and the stored positions on the window's bars.
    Module& BuildForReading(const std::string& appFolder = "C:\\app");
    Module& module() { return *module_; }

    TempPrefix prefix;
    VirtualClock clock;
    RecordingProgramStarter programs;
    ScriptedOperator person;
    RecordingExit exit;
    FakeScannerSources scanners;
    Machine machine;
    FileSystem& files;
    Registry& registry;

private:
    std::unique_ptr<Module> module_;
};

} // namespace brook::test
