/*
 * Builds the command lines of the host programs in the application folder and starts them through
 * the program starter, each in a fixed window state. The static builders use only their arguments.
 * The Start methods hold the operator's choices and the start-up configuration by reference, so
 * they read gScanCommand and the scanner fields as they are at the moment of the call.
 */
#include "core/HostProgram.h"

#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/ProgramStarter.h"
#include "vb/VbNumber.h"

namespace brook {

HostProgram::HostProgram(const StartUpConfig& config, const OperatorChoices& choices,
                         ProgramStarter& programs)
    : config_(config)
    , choices_(choices)
    , programs_(programs) {}

std::string HostProgram::RunnelScanCommand(std::string_view appFolder) {
    return std::string(appFolder) + "\\Runnel.exe CLDR";
}

// Kind 6 alone gets Freshet, so folder F gives F\Freshet.exe CLDR; every other kind, 0 included,
// gets the Runnel command.
std::string HostProgram::ScanCommandFor(std::string_view appFolder, std::int16_t scanner) {
    return scanner == 6 ? std::string(appFolder) + "\\Freshet.exe CLDR"
                        : RunnelScanCommand(appFolder);
}

// Counts outside 1 to 4 (0, negatives, 5 and more) all fall back to -w5.
std::string HostProgram::WarmUpArgument(std::int16_t cycles) {
    if (cycles >= 1 && cycles <= 4) {
        return "-w" + vb::CStr(cycles);
    }
    return "-w5";
}

std::string HostProgram::ReturnCommandLine(const StartUpConfig& config) {
    // Runnel with -e only for model 1 with the scanner attached and a kind other than 6; any other
    // case, model 2 or no scanner for instance, gets Freshet.exe with no argument.
    if (config.gScannerModel == 1 && !config.gScannerNotAttached && config.gScanner != 6) {
        return config.gAppFolder + "\\Runnel.exe CLDR -e";
    }
    return config.gAppFolder + "\\Freshet.exe";
}

void HostProgram::StartScan() {
    programs_.Start(choices_.gScanCommand, WindowState::NormalFocus);
}

void HostProgram::StartWarmUp(std::string_view argument) {
    programs_.Start(choices_.gScanCommand + " " + std::string(argument), WindowState::NormalFocus);
}

void HostProgram::StartBarCodeScan() {
    programs_.Start(choices_.gScanCommand, WindowState::Hide);
}

void HostProgram::StartEndOfModeOne() {
    programs_.Start(choices_.gScanCommand + " -e", WindowState::NormalFocus);
}

void HostProgram::RelaunchHost() {
    programs_.Start(ReturnCommandLine(config_), WindowState::MinimizedFocus);
}

} // namespace brook
