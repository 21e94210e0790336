#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace brook {

// Where the running program's companions lie: beside it in a build tree, or in an installed
// tree's lib/brookscan (helper programs) and share/brookscan (data) next to its bin/.
class ProgramFiles {
public:
    // The running program itself (/proc/self/exe); empty when it cannot be told.
    static std::filesystem::path RunningProgram();
    // A companion program or file by name: beside the running program, else in
    // ../lib/brookscan; nothing when it is in neither.
    static std::optional<std::filesystem::path> Companion(std::string_view name);
    // The installed data folder, ../share/brookscan beside the running program's folder.
    static std::filesystem::path InstalledData();
};

} // namespace brook
