/*
 * Locates the running program through /proc/self/exe and looks for its companion programs and data
 * relative to its folder.
 */
#include "platform/ProgramFiles.h"

#include <system_error>

namespace brook {

std::filesystem::path ProgramFiles::RunningProgram() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::optional<std::filesystem::path> ProgramFiles::Companion(std::string_view name) {
    std::filesystem::path folder = RunningProgram().parent_path();
    // The program's path could not be read, so there is no folder to search.
    if (folder.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    // The folder beside the program is tried first, so a build tree's copy wins over an installed
    // one; errors count as not found.
    for (const auto& candidate :
         {folder / name, folder.parent_path() / "lib" / "brookscan" / name}) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::filesystem::path ProgramFiles::InstalledData() {
    // Nothing checks that this folder exists.
    return RunningProgram().parent_path().parent_path() / "share" / "brookscan";
}

} // namespace brook
