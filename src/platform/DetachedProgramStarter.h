#pragma once

#include "platform/FileSystem.h"
#include "platform/ProgramStarter.h"

namespace brook {

// Starts the program found in the command line as its own session, in the current folder,
// with no shell in between. The window state reaches it in the environment variable
// BROOK_WINDOW_STATE ("Hide", "NormalFocus", "MinimizedFocus", ...).
class DetachedProgramStarter : public ProgramStarter {
public:
    explicit DetachedProgramStarter(const FileSystem& files);
    bool Start(std::string_view commandLine, WindowState state) override;

private:
    const FileSystem& files_;
};

} // namespace brook
