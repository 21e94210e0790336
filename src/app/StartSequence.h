#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
class FileWaits;
class HostHandBack;
class HostProgram;
class OperatorInterface;
class ScannerFiles;
class ScannerSession;
class SettingsStore;
class RegistryOperations;
class frmRegister;

// What "Continue" runs before the launcher closes: old hand-off files cleared, the question
// whether the scanner is attached, the scanner check, the scanner software's files and
// values, the warm-up runs through the host, the scan profile, and the scanner's brightness
// and gamma. Answering that the scanner is not attached hands control back to the host.
class StartSequence {
public:
    static constexpr std::string_view kAttachedQuestion =
        "Is the Brook Scanner Attached to this Computer? Y/N......   Please choose Fujitsu fi-60 "
        "or PaperStream IP fi-65 on next screen. ";
    static constexpr std::string_view kCannotConnect = "Cannot Connect to Scanner, Exiting Scan";
    static constexpr std::string_view kWarmUpTitle = "Please warm up your scanner.";
    static constexpr std::string_view kModeOneWarmUpPrompt =
        "Enter Warmup Cycles, 20 is recommended.";
    static constexpr std::string_view kWarmUpPrompt = "Enter Warmup Cycles, 4 are recommended.";

    StartSequence(StartUpConfig& config, OperatorChoices& choices, Platform& platform,
                  OperatorInterface& person, FileWaits& fileWaits, HostProgram& host,
                  SettingsStore& settings, RegistryOperations& registry, ScannerFiles& scannerFiles,
                  ScannerSession& scanner, frmRegister& launcher, HostHandBack& handBack);

    void Run();

    // The number of mode-1 warm-up runs for a count typed: count / 5 rounded, at least 1,
    // none for a count of -3 or below.
    static std::int16_t WarmUpRuns(std::int16_t count);

private:
    void OpeningSteps();
    void DeleteIfThere(const std::string& file);
    [[noreturn]] void NotAttached();
    void ModeOneSteps();
    void ScanUtilitySteps();
    // False when the kind ends the sequence here (kinds 5 and 6).
    bool KindSpecificSteps();
    void ProfileSteps();
    std::int16_t AskWarmUpCycles(std::string_view prompt, std::string_view defaultAnswer);
    void WaitForFile(const std::string& file, bool processEvents);
    void Pause();
    void WaitDelay();

    StartUpConfig& config_;
    OperatorChoices& choices_;
    Platform& platform_;
    OperatorInterface& person_;
    FileWaits& fileWaits_;
    HostProgram& host_;
    SettingsStore& settings_;
    RegistryOperations& registry_;
    ScannerFiles& scannerFiles_;
    ScannerSession& scanner_;
    frmRegister& launcher_;
    HostHandBack& handBack_;
};

} // namespace brook
