#pragma once

#include <string_view>

namespace brook {

struct Platform;
class FileSystem;
class OperatorInterface;
struct StartUpConfig;
struct OperatorChoices;
class InstanceLock;
class RegistryOperations;
class SettingsStore;
class ScanWindow;
class frmRegister;

// The module's entry: refuses a second copy, reads the command line, settings and registry
// into the program-wide state, loads the launcher, determines the dealer brand, then shows
// the launcher and, once it has closed, the main scan window.
//
// Command-line words that are not what they should be never stop the program:
//   word 1  its first character is the scanner kind; a character that is not a digit reads
//           as 0, so the stored kind applies (or, for a command line of 1-3 characters, 0);
//   word 2  the sanitizer code is the word's leading number rounded to a whole number (0 when
//           it has none); a number beyond 16 bits reads as if the word were missing (2);
//   word 3  a first character "0" or one that is not a digit reads as false;
//   word 4  "True"/"False" in any case, or a number (0 false); anything else reads as false.
// A stored "gScanner" that is not a number in 16-bit range reads as 2.
class StartUp {
public:
    StartUp(StartUpConfig& config, OperatorChoices& choices, FileSystem& files,
            OperatorInterface& person, SettingsStore& settings, RegistryOperations& registry,
            frmRegister& launcher, ScanWindow& mainWindow, InstanceLock& instanceLock);

    void RunStartUp(std::string_view commandLine);

    // The steps between the instance check and showing the launcher: everything start-up
    // learns from the command line, settings, registry and the launcher's load.
    void PrepareState(std::string_view commandLine);
    // The command-line and registry steps alone, before the launcher loads.
    void ReadCommandLine(std::string_view commandLine);

    static constexpr std::string_view kAlreadyRunning =
        "The BROOKIII scanner program is already running!";

private:
    void ReadDpi();
    void ReadBrand();
    // What an earlier run left: its ready file, and the temporary files of writers killed
    // before their rename.
    void RemoveLeftovers();

    StartUpConfig& config_;
    OperatorChoices& choices_;
    FileSystem& files_;
    OperatorInterface& person_;
    SettingsStore& settings_;
    RegistryOperations& registry_;
    frmRegister& launcher_;
    ScanWindow& mainWindow_;
    InstanceLock& instanceLock_;
};

} // namespace brook
