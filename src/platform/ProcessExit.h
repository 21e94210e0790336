#pragma once

#include "platform/ProgramExit.h"

namespace brook {

// Flushes the standard streams and ends the process with status 0, or the status given.
class ProcessExit : public ProgramExit {
public:
    [[noreturn]] void EndProgram() override;
    [[noreturn]] void EndProgramWithStatus(int status) override;
};

} // namespace brook
