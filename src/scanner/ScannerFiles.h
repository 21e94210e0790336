#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct ProfileInputs;
struct StartUpConfig;
struct OperatorChoices;
class FileSystem;
class FileWaits;
class RegistryOperations;

// The files and registry values the scanner software reads, as the start sequence installs
// them: the TWAIN templates and default source (mode 1), the scan utility's values, profiles
// and lists (mode 2). Every step ignores failures: a missing template or folder leaves the
// previous file in place.
class ScannerFiles {
public:
    ScannerFiles(const StartUpConfig& config, OperatorChoices& choices, FileSystem& files,
                 RegistryOperations& registry, FileWaits& fileWaits);

    // "Default Source" for mode 1: gWinDir\twain_32\scanromp\Scanromp.ds.
    void WriteModeOneDefaultSource();
    // Copies a TWAIN template (scanwarm.ini, scanbar.ini, scanromp.ini) over the active
    // gWinDir\scanromp.ini: from twain_32 at 96 dots per inch, from twain_32\scanromp at every
    // other resolution. gScannerFilesFolder names the template afterwards.
    void InstallTemplate(std::string_view name);
    // The scan utility's five dialog values (FileDlgUI ... TwainUI), in that order.
    void SetScanUtilityDialogs(std::int32_t value);
    // The scan utility's file-output values: each scan saved as TESTOFF in the work folder.
    void WriteScanUtilityFileValues();
    // The scan utility's settings folder for a Windows name ("Windows XP" or "Vista").
    static std::string ScanUtilityFolder(std::string_view osName, std::string_view winDir);
    // The bar-code profile and list, by resolution (none at other than 96 and 120); each
    // copy is followed by a pause and the delay.
    void InstallBarCodeFiles();
    // The scan profile and list after the warm-up, and the brightness and gamma read from the
    // profile where the kind and resolution say so.
    void InstallProfiles();
    // The kind-4 driver's brightness, from avscan32.ini under the Windows drive's root.
    void ReadDriverBrightness();

    // The brightness box's rewrite of the scan profile in a folder (Scandall3) and of the
    // kind-4 driver's settings file, copied to avload.ini beside it (scandall4). A file that
    // cannot be read is passed over.
    // False when the profile was there but could not be written back.
    bool Scandall3(const std::string& folder, const ProfileInputs& inputs);
    bool scandall4(const std::string& file, const ProfileInputs& inputs);
    // avscan32.ini under the Windows drive's root.
    std::string DriverSettingsFile() const;

private:
    void CopyAndSettle(const std::string& from, const std::string& to);
    void Pause();
    void ReadProfileValues(const std::string& profile);
    std::string DriveRoot() const;

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    FileSystem& files_;
    RegistryOperations& registry_;
    FileWaits& fileWaits_;
};

} // namespace brook
