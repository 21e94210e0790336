#pragma once

#include "platform/FileSystem.h"
#include "platform/ProgramStarter.h"

#include <filesystem>
#include <sys/types.h>
#include <vector>

namespace brook {

// Starts the program found in the command line as its own session, in the current folder,
// with no shell in between. The window state reaches it in the environment variable
// BROOK_WINDOW_STATE ("Hide", "NormalFocus", "MinimizedFocus", ...). A Windows program (an
// "MZ" file) is started under Wine ("wine" on the PATH) with the module's prefix as its Wine
// prefix: through the module's Windows helper when there is one, which starts it with
// CreateProcess in the Windows folder and window state, else by "wine PROGRAM ARGUMENTS". The
// programs started are collected when they end; those still running at the module's end outlive it.
class DetachedProgramStarter : public ProgramStarter {
public:
    // wineHelper: the module's Windows helper (brook-wine.exe), or empty.
    explicit DetachedProgramStarter(const FileSystem& files, std::filesystem::path wineHelper = {});
    bool Start(std::string_view commandLine, WindowState state) override;
    static bool IsWindowsProgram(const std::filesystem::path& program);

private:
    void ReapEnded();

    const FileSystem& files_;
    std::filesystem::path wineHelper_;
    std::vector<pid_t> running_;
};

} // namespace brook
