#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brook {

// The folder that stands in for a Windows machine, like a Wine prefix: drive letters are
// folders "drive_c", "drive_d", ... and the registry lives in "system.reg" and "user.reg".
class Prefix {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

    explicit Prefix(std::filesystem::path root);

    // $BROOK_PREFIX; otherwise "brook/prefix" under $XDG_DATA_HOME (default ~/.local/share).
    static Prefix FromEnvironment(const EnvironmentLookup& lookup);
    static Prefix FromProcessEnvironment();

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DriveFolder(char driveLetter) const;
    std::filesystem::path SystemRegistryFile() const { return root_ / "system.reg"; }
    std::filesystem::path UserRegistryFile() const { return root_ / "user.reg"; }
    std::filesystem::path InstanceLockFile() const { return root_ / "brookscan.lock"; }

    // Creates the prefix and drive C: on first use. False (with a reason) when that fails.
    bool EnsureExists(std::string* whyNot = nullptr) const;

private:
    std::filesystem::path root_;
};

} // namespace brook
