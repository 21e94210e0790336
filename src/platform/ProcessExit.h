#pragma once

#include "platform/ProgramExit.h"

namespace brook {

// Flushes the standard streams and ends the process with status 0.
class ProcessExit : public ProgramExit {
public:
    [[noreturn]] void EndProgram() override;
};

} // namespace brook
