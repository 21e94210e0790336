#include "core/HostProgram.h"

#include "core/ProgramState.h"
#include "platform/ProgramStarter.h"
#include "vb/VbNumber.h"

namespace brook {

HostProgram::HostProgram(ProgramState& state, ProgramStarter& programs)
    : state_(state)
    , programs_(programs) {}

std::string HostProgram::RunnelScanCommand(std::string_view appFolder) {
    return std::string(appFolder) + "\\Runnel.exe CLDR";
}

std::string HostProgram::ScanCommandFor(std::string_view appFolder, std::int16_t scanner) {
    return scanner == 6 ? std::string(appFolder) + "\\Freshet.exe CLDR"
                        : RunnelScanCommand(appFolder);
}

std::string HostProgram::WarmUpArgument(std::int16_t cycles) {
    if (cycles >= 1 && cycles <= 4) {
        return "-w" + vb::CStr(cycles);
    }
    return "-w5";
}

std::string HostProgram::ReturnCommandLine(const ProgramState& state) {
    if (state.gScannerModel == 1 && !state.gScannerNotAttached && state.gScanner != 6) {
        return state.gAppFolder + "\\Runnel.exe CLDR -e";
    }
    return state.gAppFolder + "\\Freshet.exe";
}

void HostProgram::StartScan() {
    programs_.Start(state_.gScanCommand, WindowState::NormalFocus);
}

void HostProgram::StartWarmUp(std::string_view argument) {
    programs_.Start(state_.gScanCommand + " " + std::string(argument), WindowState::NormalFocus);
}

void HostProgram::StartBarCodeScan() {
    programs_.Start(state_.gScanCommand, WindowState::Hide);
}

void HostProgram::StartEndOfModeOne() {
    programs_.Start(state_.gScanCommand + " -e", WindowState::NormalFocus);
}

void HostProgram::RelaunchHost() {
    programs_.Start(ReturnCommandLine(state_), WindowState::MinimizedFocus);
}

} // namespace brook
