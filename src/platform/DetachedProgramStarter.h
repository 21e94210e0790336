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
// prefix. The programs started are collected when they end; those still running at the
// module's end outlive it.
class DetachedProgramStarter : public ProgramStarter {
public:
    explicit DetachedProgramStarter(const FileSystem& files);
    bool Start(std::string_view commandLine, WindowState state) override;
    static bool IsWindowsProgram(const std::filesystem::path& program);

private:
    void ReapEnded();

    const FileSystem& files_;
    std::vector<pid_t> running_;
};

} // namespace brook
