/*
 * Starts the module. It takes the single-instance lock, fills the shared configuration and choices
 * from the command line, the registry and stored settings, and clears what an earlier run left. It
 * then shows the launcher and, once that has closed, the main window. The order matters: clearing
 * leftovers and both windows use the folders the command-line step reads.
 */
#include "app/StartUp.h"

#include "app/BrandOffset.h"
#include "app/CommandLine.h"
#include "app/OperatorInterface.h"
#include "app/frmRegister.h"
#include "core/FileWaits.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <cmath>

namespace brook {
namespace {

constexpr int kWindowsFolderBuffer = 25;
// Used when the registry gives no application folder; gAppFolderDefaulted records that it was.
constexpr std::string_view kDefaultAppFolder = "c:/calder/brooksa";
constexpr std::int16_t kDefaultDpi = 96;

// '7' gives 7, and any character that is not a digit gives 0.
std::int16_t KindFromCharacter(char c) {
    return (c >= '0' && c <= '9') ? static_cast<std::int16_t>(c - '0') : 0;
}

// Only the first character counts: "12" is true, "0" and "" are false.
bool DigitAsBoolean(const std::string& word) {
    return !word.empty() && word[0] >= '1' && word[0] <= '9';
}

// A trimmed "true" in any case is true; otherwise a number other than 0, such as 2.5, is true, and
// a word with no number is false.
bool WordAsBoolean(const std::string& word) {
    if (vb::EqualsIgnoringCase(vb::Trim(word), "True")) {
        return true;
    }
    auto number = vb::ParseNumber(word);
    return number && *number != 0.0;
}

// Text that is not a number, or a number CInt rejects as out of 16-bit range, gives kind 2.
std::int16_t StoredScannerKind(const std::string& text) {
    auto number = vb::ParseNumber(text);
    if (number) {
        try {
            return vb::CInt(*number);
        } catch (const vb::VbError&) {
        }
    }
    return 2;
}

} // namespace

StartUp::StartUp(StartUpConfig& config, OperatorChoices& choices, FileSystem& files,
                 OperatorInterface& person, SettingsStore& settings, RegistryOperations& registry,
                 frmRegister& launcher, ScanWindow& mainWindow, InstanceLock& instanceLock)
    : config_(config)
    , choices_(choices)
    , files_(files)
    , person_(person)
    , settings_(settings)
    , registry_(registry)
    , launcher_(launcher)
    , mainWindow_(mainWindow)
    , instanceLock_(instanceLock) {}

void StartUp::RunStartUp(std::string_view commandLine) {
    std::string whyNot;
    // The lock comes first, so a refused copy changes no state and no files.
    switch (instanceLock_.Acquire(whyNot)) {
    case InstanceLock::Result::Acquired:
        break;
    case InstanceLock::Result::HeldElsewhere:
        person_.ShowMessage(kAlreadyRunning, StartUpConfig::gAppName);
        return;
    case InstanceLock::Result::Unusable:
        // Not a second copy: the lock file itself is wrong, and the operator can mend that.
        person_.ShowMessage("The module cannot start: its lock file " +
                                instanceLock_.File().string() + " cannot be used (" + whyNot + ").",
                            StartUpConfig::gAppName);
        return;
    }
    PrepareState(commandLine);
    RemoveLeftovers();
    // Every host program starts from the application folder, from the launcher on.
    files_.SetCurrentFolder(config_.gAppFolder);
    person_.ShowLauncher(launcher_);
    person_.ShowMainWindow(mainWindow_);
}

void StartUp::RemoveLeftovers() {
    // A ready file an earlier run left (killed, it could not withdraw it) says nothing about
    // this run; the host must not take it for this module's.
    files_.DeleteFile(config_.gAppFolder + "\\GOTEST.txt");
    // Only the copy that holds the lock gets here: no other copy of the module writes now.
    // The folders the module writes whole files into: the registry's, the application
    // folder, the scanner software's.
    RemoveTemporariesOfDeadWriters(files_.GetPrefix().Root());
    const std::string& windows = config_.gWinDir;
    for (const std::string& folder :
         {config_.gAppFolder, windows, windows + "\\twain_32", windows + "\\twain_32\\scanromp",
          windows + "\\twain_32\\fjscan32", std::string("C:\\ava6plusg")}) {
        files_.RemoveLeftoverTemporaries(folder);
    }
}

void StartUp::PrepareState(std::string_view commandLine) {
    ReadCommandLine(commandLine);
    launcher_.Form_Load();
    launcher_.SetText1Text(vb::CStr(choices_.gSanitizer));
    ReadDpi();
    ReadBrand();
}

void StartUp::ReadCommandLine(std::string_view commandLine) {
    CommandLineWords words = SplitCommandLine(commandLine);
    // With no words at all the kind is 2, and the stored kind is not consulted.
    config_.gScanner = words.count >= 1 ? KindFromCharacter(words.Word(1)[0]) : 2;
    choices_.gSanitizer = 2;
    if (words.count >= 2) {
        choices_.gSanitizer = vb::ValInt16(words.Word(2)).value_or(2);
    }
    config_.gWinDir = FileWaits::GetWindowsFolder(kWindowsFolderBuffer);
    choices_.gWantBorate = words.count >= 3 && DigitAsBoolean(words.Word(3));
    config_.gSkipTimer = words.count >= 4 && WordAsBoolean(words.Word(4));

    config_.gAppFolder =
        registry_.ReadMachineValue(keys::kProductKey, keys::kAppFolderValue).Text();
    config_.gAppFolderDefaulted = config_.gAppFolder.empty();
    if (config_.gAppFolderDefaulted) {
        config_.gAppFolder = kDefaultAppFolder;
    }
    // Kind 0, from a first word starting with "0" or with a character that is not a digit, defers
    // to the stored setting.
    if (config_.gScanner == 0) {
        config_.gScanner = StoredScannerKind(settings_.GetSetting(
            keys::kAppName, keys::kSection, keys::kScanner.key, keys::kScanner.defaultText));
    }
    std::string trimmed = vb::Trim(commandLine);
    // A whole command line of one to three characters overrides everything above from its first
    // character: "4 1" gives 4, and "x" gives 0 even when a kind was stored.
    if (!trimmed.empty() && trimmed.size() <= 3) {
        config_.gScanner = KindFromCharacter(trimmed[0]);
    }
    config_.gStripDb = config_.gAppFolder + "\\speedsys\\AllStrips.mdb";
    // The launch mode is the last character of word 1, so "3a" gives kind 3 and mode "a".
    config_.gLaunchMode = words.count >= 1 ? std::string(1, words.Word(1).back()) : "";
}

void StartUp::ReadDpi() {
    // A value of 120 gives 120; a missing or zero value, or one CInt rejects, leaves 96.
    double dpi = registry_.ReadUserValue(keys::kWindowMetricsKey, keys::kAppliedDpiValue).Number();
    config_.gDPI = kDefaultDpi;
    try {
        if (std::int16_t whole = vb::CInt(dpi); whole != 0) {
            config_.gDPI = whole;
        }
    } catch (const vb::VbError&) {
        // Out of range reads as missing.
    }
}

void StartUp::ReadBrand() {
    // The registry's brand word wins over the stored one, and the offset is derived from whichever
    // word was found.
    config_.gBrandWord = registry_.ReadMachineValue(keys::kProductKey, keys::kBrandValue).Text();
    if (config_.gBrandWord.empty()) {
        config_.gBrandWord = settings_.GetSetting(keys::kAppName, keys::kSection, keys::kBrand.key,
                                                  keys::kBrand.defaultText);
    }
    config_.gBrandOffset = BrandOffset(config_.gBrandWord);
}

} // namespace brook
