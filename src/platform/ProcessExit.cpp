#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace brook {

namespace {

[[noreturn]] void EndProcess(int status) {
    std::fflush(nullptr);
    // Files the module writes are complete on disk (written through a temporary name and
    // renamed), so nothing is lost by skipping destructors and window closing logic.
    std::_Exit(status);
}

} // namespace

void ProcessExit::EndProgram() {
    EndProcess(0);
}

void ProcessExit::EndProgramWithStatus(int status) {
    EndProcess(status);
}

} // namespace brook
