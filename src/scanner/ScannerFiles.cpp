/*
 * Puts the scanner software's files in place for the start sequence. It copies templates, profiles
 * and bar-code lists from folders under config_.gWinDir, writes the scan utility's registry
 * values, and reads or rewrites brightness, gamma and palette values in the profiles. Most copies
 * are followed by a short pause and the configured gDelay wait through fileWaits_.
 * InstallBarCodeFiles and InstallProfiles copy into whatever choices_.gScannerFilesFolder holds,
 * which InstallTemplate writes, so it must be set before they run.
 */
#include "scanner/ScannerFiles.h"

#include "core/FileWaits.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/FileSystem.h"
#include "scanner/ProfileRewriter.h"
#include "scanner/ProfileValues.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;
constexpr std::string_view kVistaFolder = "C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS";

} // namespace

ScannerFiles::ScannerFiles(const StartUpConfig& config, OperatorChoices& choices, FileSystem& files,
                           RegistryOperations& registry, FileWaits& fileWaits)
    : config_(config)
    , choices_(choices)
    , files_(files)
    , registry_(registry)
    , fileWaits_(fileWaits) {}

void ScannerFiles::Pause() {
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
}

// The copy's result is ignored; the pause and the gDelay wait run whether or not it worked.
void ScannerFiles::CopyAndSettle(const std::string& from, const std::string& to) {
    files_.CopyFile(from, to);
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
}

std::string ScannerFiles::DriveRoot() const {
    // The drive part of the Windows folder, e.g. "C:\Windows" gives "C:\"; a shorter gWinDir is
    // returned whole.
    return config_.gWinDir.substr(0, 3);
}

void ScannerFiles::WriteModeOneDefaultSource() {
    registry_.WriteUserValue(keys::kTwainKey, "Default Source",
                             config_.gWinDir + "\\twain_32\\scanromp\\Scanromp.ds",
                             RegistryType::String);
}

void ScannerFiles::InstallTemplate(std::string_view name) {
    // At 96 DPI the template comes from twain_32, and at any other DPI from twain_32\scanromp;
    // either way it is copied to scanromp.ini in the Windows folder.
    std::string folder =
        config_.gWinDir + (config_.gDPI == 96 ? "\\twain_32" : "\\twain_32\\scanromp");
    std::string source = folder + "\\" + std::string(name);
    files_.CopyFile(source, config_.gWinDir + "\\scanromp.ini");
    // Records the source template file's path for the later copying steps.
    choices_.gScannerFilesFolder = source;
}

void ScannerFiles::SetScanUtilityDialogs(std::int32_t value) {
    // All five dialog options get the same value.
    for (const char* option : {"FileDlgUI", "FtpDlgUI", "MailDlgUI", "PrintDlgUI", "TwainUI"}) {
        registry_.SetScanUtilityOption(option, value);
    }
}

void ScannerFiles::WriteScanUtilityFileValues() {
    const std::pair<const char*, std::uint32_t> numbers[] = {
        {"EnableCounter", 0}, {"UpDateCounter", 0}, {"Quality", 4},
        {"Start", 2},         {"FileType", 0},      {"OverWrite", 1}};
    for (const auto& [name, number] : numbers) {
        // The numbers go as decimal text with the Dword type, so Quality is passed as "4".
        registry_.WriteUserValue(keys::kScanUtilityFileKey, name, std::to_string(number),
                                 RegistryType::Dword);
    }
    registry_.WriteUserValue(keys::kScanUtilityFileKey, "Prefix", "TESTOFF", RegistryType::String);
    registry_.WriteUserValue(keys::kScanUtilityFileKey, "Path", config_.gWorkFolder,
                             RegistryType::String);
}

std::string ScannerFiles::ScanUtilityFolder(std::string_view osName, std::string_view winDir) {
    // Only the exact name "Windows XP" selects the folder under the Windows folder; any other name
    // gets the fixed ProgramData folder.
    if (osName == "Windows XP") {
        return std::string(winDir) + "\\twain_32\\fjscan32";
    }
    return std::string(kVistaFolder);
}

void ScannerFiles::InstallBarCodeFiles() {
    const std::string& target = choices_.gScannerFilesFolder;
    const std::string twain = config_.gWinDir + "\\twain_32";
    // Only 96 and 120 DPI copy anything; in both cases the list file arrives under the name
    // FTSLISTS.INI.
    if (config_.gDPI == 96) {
        CopyAndSettle(twain + "\\BarCode.fts", target + "\\Barcode.fts");
        CopyAndSettle(twain + "\\BarLISTS.INI", target + "\\FTSLISTS.INI");
    } else if (config_.gDPI == 120) {
        CopyAndSettle(twain + "\\scanromp\\BarCode120.fts", target + "\\Barcode120.fts");
        CopyAndSettle(twain + "\\scanromp\\BarLISTS120.INI", target + "\\FTSLISTS.INI");
    }
}

void ScannerFiles::ReadProfileValues(const std::string& profile) {
    if (auto content = files_.ReadAll(profile)) {
        ReadBrightnessAndGamma(*content, choices_.gBright, choices_.gGamma);
    }
}

void ScannerFiles::InstallProfiles() {
    const std::string& target = choices_.gScannerFilesFolder;
    if (target.empty()) {
        // Kind 4 and kinds above 6 choose no scan-utility folder: there is nothing to copy to.
        return;
    }
    // In customer profile mode the profile comes from a fixed folder and its values are not read,
    // so gBright and gGamma keep what they held.
    bool customer = config_.CustomerProfileMode();
    if (config_.gDPI == 96) {
        const std::string twain = config_.gWinDir + "\\twain_32";
        if (customer) {
            files_.CopyFile("C:\\Milbrae\\Scandall.fts", target + "\\Scandall.fts");
        } else if (config_.gScanner == 2) {
            CopyAndSettle(twain + "\\Scandall.fts", target + "\\Scandall.fts");
            // Values are read from the source copy; if it cannot be read, gBright and gGamma are
            // left unchanged.
            ReadProfileValues(twain + "\\Scandall.fts");
        }
        // This wait also covers the customer copy, which has no settle step of its own.
        Pause();
        fileWaits_.WaitDelay(config_.gDelay);
        CopyAndSettle(twain + "\\FTSLISTS.INI", target + "\\FTSLISTS.INI");
    } else if (config_.gDPI == 120) {
        const std::string scanromp = config_.gWinDir + "\\twain_32\\scanromp";
        if (customer) {
            files_.CopyFile("c:\\Milbrae\\Scandall.fts", target + "\\Scandall.fts");
        } else {
            files_.CopyFile(scanromp + "\\Scandall.fts", target + "\\Scandall.fts");
            ReadProfileValues(scanromp + "\\Scandall.fts");
        }
        Pause();
        fileWaits_.WaitDelay(config_.gDelay);
        CopyAndSettle(scanromp + "\\FTSLISTS.INI", target + "\\FTSLISTS.INI");
    }
}

std::string ScannerFiles::DriverSettingsFile() const {
    return DriveRoot() + "ava6plusg\\avscan32.ini";
}

void ScannerFiles::ReadDriverBrightness() {
    if (auto content = files_.ReadAll(DriverSettingsFile())) {
        brook::ReadDriverBrightness(*content, choices_.gBright);
    }
}

// Reads, rewrites and writes back the folder's Scandall.fts, pausing between steps; the result is
// that of the write.
bool ScannerFiles::Scandall3(const std::string& folder, const ProfileInputs& inputs) {
    std::string file = folder + "\\Scandall.fts";
    auto content = files_.ReadAll(file);
    Pause();
    if (!content) {
        return true; // no profile in this folder: nothing to rewrite
    }
    std::string rewritten = RewriteScanProfile(*content, inputs);
    Pause();
    // Written as a text file is: one more line end, so every rewrite adds an empty line.
    bool written = fileWaits_.WriteTextFile(file, rewritten);
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
    return written;
}

// Rewrites the driver settings file in place; a file that cannot be read counts as success and is
// not copied.
bool ScannerFiles::scandall4(const std::string& file, const ProfileInputs& inputs) {
    auto content = files_.ReadAll(file);
    Pause();
    if (!content) {
        return true;
    }
    bool written = fileWaits_.WriteTextFile(file, RewriteDriverSettings(*content, inputs));
    Pause();
    // CopyFile stands left of &&, so the copy to avload.ini runs even when the write failed, and
    // either failure makes the result false.
    written = files_.CopyFile(file, DriveRoot() + "ava6plusg\\avload.ini") && written;
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
    return written;
}

} // namespace brook
