#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct OperatorChoices;
struct StartUpConfig;
class ProgramStarter;

// The host programs in the application folder, in their three roles: scan trigger, warm-up
// driver and the program to return to. The command lines and window states are fixed; the
// module never checks that a start worked (it waits for the files the host writes instead).
class HostProgram {
public:
    HostProgram(const StartUpConfig& config, const OperatorChoices& choices,
                ProgramStarter& programs);

    // gAppFolder & "\Runnel.exe CLDR": the scan command of the test cycle and SCAN STRIP.
    static std::string RunnelScanCommand(std::string_view appFolder);
    // The start sequence's: the Runnel command, or "\Freshet.exe CLDR" for kind 6.
    static std::string ScanCommandFor(std::string_view appFolder, std::int16_t scanner);
    // "-w5", or "-w" and the count when it is 1 to 4.
    static std::string WarmUpArgument(std::int16_t cycles);
    // The host to return to at the end.
    static std::string ReturnCommandLine(const StartUpConfig& config);

    void StartScan();                            // gScanCommand, normal with focus
    void StartWarmUp(std::string_view argument); // gScanCommand & " " & argument
    void StartBarCodeScan();                     // gScanCommand, hidden
    void StartEndOfModeOne();                    // gScanCommand & " -e"
    void RelaunchHost();                         // minimised with focus

private:
    const StartUpConfig& config_;
    const OperatorChoices& choices_;
    ProgramStarter& programs_;
};

} // namespace brook
