/*
 * Prepares the scanner when the launcher's Continue is pressed, talking to the host only through
 * files in the work folder. It clears old hand-off files, asks whether the scanner is attached,
 * checks the scanner, then takes a route by scanner kind and model. Kinds up to 3 with model 1 do
 * the mode-1 warm-up and bar-code runs. Other kinds up to 3 set up the scan utility first, and
 * outside customer-profile mode go on to the kind steps, as the higher kinds do. Steps are
 * separated by short event-pumping pauses or by the configured delay.
 */
#include "app/StartSequence.h"

#include "app/OperatorInterface.h"
#include "app/frmRegister.h"
#include "core/FileWaits.h"
#include "core/HostHandBack.h"
#include "core/HostProgram.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "scanner/ScannerFiles.h"
#include "scanner/ScannerSession.h"
#include "session/TestCycle.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <cstdlib>

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;

// The numeric value of an answer as a whole number; Cancel, an empty answer or one too large
// for 16 bits count as 0.
std::int16_t WholeAnswer(const std::optional<std::string>& answer) {
    if (!answer) {
        return 0;
    }
    return vb::ValInt16(*answer).value_or(0);
}

} // namespace

StartSequence::StartSequence(StartUpConfig& config, OperatorChoices& choices, Platform& platform,
                             OperatorInterface& person, FileWaits& fileWaits, HostProgram& host,
                             SettingsStore& settings, RegistryOperations& registry,
                             ScannerFiles& scannerFiles, ScannerSession& scanner,
                             frmRegister& launcher, HostHandBack& handBack)
    : config_(config)
    , choices_(choices)
    , platform_(platform)
    , person_(person)
    , fileWaits_(fileWaits)
    , host_(host)
    , settings_(settings)
    , registry_(registry)
    , scannerFiles_(scannerFiles)
    , scanner_(scanner)
    , launcher_(launcher)
    , handBack_(handBack) {}

void StartSequence::Pause() {
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
}

void StartSequence::WaitDelay() {
    fileWaits_.WaitDelay(config_.gDelay);
}

// Worked through: 20 gives 4 runs; 2 gives CInt(0.4) = 0 and so 1; 0 skips the division and gives
// 1; -2 rounds to 0 and gives 1; -3 gives -1, which the loop in ModeOneSteps runs zero times.
std::int16_t StartSequence::WarmUpRuns(std::int16_t count) {
    std::int16_t runs = count;
    if (count != 0) {
        runs = vb::CInt(count / 5.0);
    }
    return runs == 0 ? 1 : runs;
}

// Only a file that is there costs the pause and the extra second; an absent file is passed over at
// once.
void StartSequence::DeleteIfThere(const std::string& file) {
    if (fileWaits_.FileExists(file)) {
        fileWaits_.DeleteFileAndSettle(file);
        Pause();
        fileWaits_.WaitSeconds(1);
    }
}

void StartSequence::WaitForFile(const std::string& file, bool processEvents) {
    // A host that never scans must not keep the operator waiting without a word; stopping
    // just goes on with the next step.
    fileWaits_.WaitForFile(
        file, TestCycle::kImageWaitSeconds,
        [this] { return person_.AskYesNo(TestCycle::kNoImageQuestion, ""); }, processEvents);
}

// Every hand-off path is derived here from the application folder, so this must run before any
// step that reads them; with gAppFolder c:/calder/brooksa the close file is
// c:/calder/brooksa\Close.txt.
void StartSequence::OpeningSteps() {
    launcher_.visible = false;
    config_.gWorkFolder = config_.gAppFolder;
    config_.gCloseFile = config_.gWorkFolder + "\\Close.txt";
    config_.gResultsFile = config_.gWorkFolder + "\\results.txt";
    config_.gImageFile = config_.gWorkFolder + "\\testoff.bmp";
    config_.gGoScanFile = config_.gWorkFolder + "\\GoScan.txt";
    config_.gGoTestFile = config_.gWorkFolder + "\\GOTEST.txt";
}

// Close.txt is written empty between delays so the host, which waits for it, can see it before
// control goes back; ReturnToHost then ends the program.
void StartSequence::NotAttached() {
    WaitDelay();
    platform_.files.WriteUnderExactName(config_.gCloseFile, "");
    WaitDelay();
    WaitDelay();
    handBack_.ReturnToHost();
    std::abort(); // not reached: the compiler does not follow [[noreturn]] through a virtual
}

void StartSequence::Run() {
    OpeningSteps();
    // With no scanner model set, the sequence only sets the current folder: no files are cleared
    // and nothing is asked.
    if (config_.gScannerModel < 1) {
        platform_.files.SetCurrentFolder(config_.gWorkFolder);
        return;
    }
    if (fileWaits_.FileExists(config_.gImageFile)) {
        fileWaits_.DeleteFileAndSettle(config_.gImageFile);
    }
    Pause();
    fileWaits_.WaitSeconds(1);
    for (const std::string* file :
         {&config_.gCloseFile, &config_.gGoTestFile, &config_.gGoScanFile}) {
        DeleteIfThere(*file);
    }
    choices_.gChartEdited = false;
    DeleteIfThere(config_.gResultsFile);
    if (!platform_.files.SetCurrentFolder(config_.gWorkFolder)) {
        auto host = platform_.files.HostPath(config_.gWorkFolder);
        person_.ShowMessage("The application folder " + config_.gWorkFolder + " (" +
                                (host ? host->string() : std::string("no such place")) +
                                ") does not exist; set \"AppFolder\" under "
                                "HKEY_LOCAL_MACHINE\\Software\\BrookIII.",
                            StartUpConfig::gAppName);
        NotAttached();
    }
    // The flag is raised before the question so it still reads true if a no ends the program
    // through NotAttached; it is lowered only after a yes.
    config_.gScannerNotAttached = true;
    if (!person_.AskYesNo(kAttachedQuestion, StartUpConfig::gAppName)) {
        NotAttached();
    }
    config_.gScannerNotAttached = false;
    // A failed check ends the sequence with no warm-up or profile, but still leaves the work
    // folder current.
    if (scanner_.ScannerCheck() != 0) {
        // The reason goes under the message: support must tell a busy scanner from a
        // missing one.
        person_.ShowMessage(std::string(kCannotConnect) + "\r\n" + scanner_.LastProblem().text, "");
        platform_.files.SetCurrentFolder(config_.gWorkFolder);
        return;
    }
    choices_.gScanCommand = HostProgram::ScanCommandFor(config_.gAppFolder, config_.gScanner);
    // Customer-profile mode skips KindSpecificSteps through the short-circuit, so it gets profiles
    // without a warm-up; kinds 5 and 6 come back false from KindSpecificSteps and get none.
    if (config_.gScanner <= 3 && config_.gScannerModel == 1) {
        ModeOneSteps();
    } else {
        bool customerProfile = false;
        if (config_.gScanner <= 3) {
            ScanUtilitySteps();
            // Customer-profile mode goes straight to the profile: no bar code, no warm-up.
            customerProfile = config_.CustomerProfileMode();
        }
        if (customerProfile || KindSpecificSteps()) {
            ProfileSteps();
        }
    }
    platform_.files.SetCurrentFolder(config_.gWorkFolder);
}

std::int16_t StartSequence::AskWarmUpCycles(std::string_view prompt,
                                            std::string_view defaultAnswer) {
    // Cancel or an empty answer counts as 0 warm-up cycles.
    return WholeAnswer(person_.InputBox(prompt, kWarmUpTitle, defaultAnswer));
}

// The count typed is used twice: it becomes the host's argument and, through WarmUpRuns, the
// number of runs. Each run removes the last image first, so the wait is for a fresh one. Then the
// bar-code template drives one scan, mode 1 is ended, and the scanromp template is left installed.
void StartSequence::ModeOneSteps() {
    scannerFiles_.WriteModeOneDefaultSource();
    scannerFiles_.InstallTemplate("scanwarm.ini");
    Pause();
    WaitDelay();
    std::int16_t count = AskWarmUpCycles(kModeOneWarmUpPrompt, "2");
    std::string argument = HostProgram::WarmUpArgument(count);
    std::int16_t runs = WarmUpRuns(count);
    for (int run = 0; run < runs; ++run) {
        if (fileWaits_.FileExists(config_.gImageFile)) {
            WaitDelay();
            platform_.files.DeleteFile(config_.gImageFile);
        }
        WaitDelay();
        host_.StartWarmUp(argument);
        Pause();
        WaitForFile(config_.gImageFile, false);
        Pause();
        fileWaits_.WaitSeconds(1);
    }
    if (fileWaits_.FileExists(config_.gImageFile)) {
        WaitDelay();
        platform_.files.DeleteFile(config_.gImageFile);
        Pause();
    }
    scannerFiles_.InstallTemplate("scanbar.ini");
    Pause();
    WaitDelay();
    host_.StartBarCodeScan();
    Pause();
    WaitForFile(config_.gImageFile, false);
    WaitDelay();
    host_.StartEndOfModeOne();
    Pause();
    scannerFiles_.InstallTemplate("scanromp.ini");
    Pause();
}

void StartSequence::ScanUtilitySteps() {
    // Every later WaitDelay uses this value from the launcher's Textx caption, so it is set before
    // those waits.
    config_.gDelay = vb::Val(launcher_.Textx.caption);
    scannerFiles_.SetScanUtilityDialogs(0);
    scannerFiles_.WriteScanUtilityFileValues();
    Pause();
    fileWaits_.WaitSeconds(1);
    // A blank product name falls back to the stored one, and a readable one is stored for the next
    // run. Any name without "XP" or "2000", the fallback included, counts as Vista.
    std::string product = registry_.ReadWindowsVersionValue("ProductName").Text();
    if (vb::Trim(product).empty()) {
        product = settings_.GetSetting(keys::kAppName, keys::kSection, keys::kOsName.key,
                                       keys::kOsName.defaultText);
    } else {
        settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kOsName.key, product);
    }
    bool xp = vb::Contains(product, "XP") || vb::Contains(product, "2000");
    config_.gOsName = xp ? "Windows XP" : "Vista";
    choices_.gScannerFilesFolder =
        ScannerFiles::ScanUtilityFolder(config_.gOsName, config_.gWinDir);
    if (!config_.CustomerProfileMode()) {
        scannerFiles_.InstallBarCodeFiles();
    }
}

bool StartSequence::KindSpecificSteps() {
    if (config_.gScanner == 5) {
        // Kind 5 scans no image: the scan command becomes the results file, a program is started
        // hidden, and the sequence waits, pumping events, for results.txt.
        choices_.gScanCommand = config_.gAppFolder + "\\results.txt";
        platform_.files.SetCurrentFolder(config_.gWorkFolder);
        platform_.programs.Start("WaterLink Spin.exe -pipe +file @Chlorine", WindowState::Hide);
        WaitDelay();
        WaitForFile(config_.gResultsFile, true);
        WaitDelay();
        return false;
    }
    if (config_.gScanner == 6) {
        WaitDelay();
        return false;
    }
    // Each warm-up scan's image is deleted after its wait, and a count of 0 or less runs none. The
    // final scan below keeps its image and waits without pumping events.
    std::int16_t runs = AskWarmUpCycles(kWarmUpPrompt, "4");
    for (int run = 0; run < runs; ++run) {
        host_.StartScan();
        Pause();
        WaitDelay();
        WaitForFile(config_.gImageFile, true);
        WaitDelay();
        if (fileWaits_.FileExists(config_.gImageFile)) {
            platform_.files.DeleteFile(config_.gImageFile);
        }
        Pause();
        WaitDelay();
    }
    host_.StartScan();
    Pause();
    WaitDelay();
    WaitForFile(config_.gImageFile, false);
    WaitDelay();
    return true;
}

void StartSequence::ProfileSteps() {
    // Kind 6 installs no profiles; only kind 4 also reads the driver's brightness after installing
    // them.
    if (config_.gScanner == 6) {
        return;
    }
    scannerFiles_.InstallProfiles();
    if (config_.gScanner == 4) {
        scannerFiles_.ReadDriverBrightness();
    }
}

} // namespace brook
