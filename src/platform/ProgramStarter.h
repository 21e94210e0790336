#pragma once

#include "platform/WindowState.h"

#include <string_view>

namespace brook {

// Starts another program from a Windows command line, without waiting for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when no program could be found or started; callers of the module ignore it.
    virtual bool Start(std::string_view commandLine, WindowState state) = 0;
};

} // namespace brook
