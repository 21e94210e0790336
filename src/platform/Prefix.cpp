/*
 * Finds and creates the folder that stands in for a Windows machine. FromEnvironment picks the
 * root through a lookup function, so tests can hand in their own environment;
 * FromProcessEnvironment passes the process's variables. DriveFolder and EnsureExists build on
 * that root.
 */
#include "platform/Prefix.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace brook {

Prefix::Prefix(std::filesystem::path root)
    : root_(std::move(root)) {}

Prefix Prefix::FromEnvironment(const EnvironmentLookup& lookup) {
    // A Wine prefix serves as one: its drive_c and registry files are the machine's, and the
    // registry keeps Wine's format when the module writes to it.
    for (const char* name : {"BROOK_PREFIX", "WINEPREFIX"}) {
        // An empty variable counts as unset; BROOK_PREFIX wins over WINEPREFIX, and a relative
        // value is made absolute against the current folder.
        if (auto explicitPrefix = lookup(name); explicitPrefix && !explicitPrefix->empty()) {
            return Prefix(std::filesystem::absolute(*explicitPrefix));
        }
    }
    std::filesystem::path dataHome;
    // Only an absolute XDG_DATA_HOME is taken: "/data" gives /data/brook/prefix, while with it
    // unset and HOME=/home/a the root is /home/a/.local/share/brook/prefix.
    if (auto xdg = lookup("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        dataHome = *xdg;
    } else if (auto home = lookup("HOME"); home && !home->empty()) {
        dataHome = std::filesystem::path(*home) / ".local" / "share";
    } else {
        // With neither variable usable the prefix falls back to the system's temporary folder.
        dataHome = std::filesystem::temp_directory_path();
    }
    return Prefix(dataHome / "brook" / "prefix");
}

Prefix Prefix::FromProcessEnvironment() {
    return FromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

std::filesystem::path Prefix::DriveFolder(char driveLetter) const {
    std::string name = "drive_";
    // Lowered so 'C' and 'c' both give drive_c; the cast through unsigned char keeps tolower
    // defined for negative chars.
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(driveLetter)));
    return root_ / name;
}

bool Prefix::EnsureExists(std::string* whyNot) const {
    std::error_code error;
    // Creating drive_c creates the root too; folders that already exist are not an error.
    std::filesystem::create_directories(DriveFolder('c'), error);
    if (error) {
        if (whyNot != nullptr) {
            *whyNot = "cannot create " + DriveFolder('c').string() + ": " + error.message();
        }
        return false;
    }
    return true;
}

} // namespace brook
