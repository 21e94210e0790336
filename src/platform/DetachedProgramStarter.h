#pragma once

#include "platform/FileSystem.h"
#include "platform/ProgramStarter.h"

#include <sys/types.h>
#include <vector>

namespace brook {

// Starts the program found in the command line as its own session, in the current folder,
// with no shell in between. The window state reaches it in the environment variable
// BROOK_WINDOW_STATE ("Hide", "NormalFocus", "MinimizedFocus", ...). The programs started are
// collected when they end; those still running at the module's end outlive it.
class DetachedProgramStarter : public ProgramStarter {
public:
    explicit DetachedProgramStarter(const FileSystem& files);
    bool Start(std::string_view commandLine, WindowState state) override;

private:
    void ReapEnded();

    const FileSystem& files_;
    std::vector<pid_t> running_;
};

} // namespace brook
