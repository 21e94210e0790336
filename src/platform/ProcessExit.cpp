#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace brook {

void ProcessExit::EndProgram() {
    std::fflush(nullptr);
    // Files the module writes are complete on disk (written through a temporary name and
    // renamed), so nothing is lost by skipping destructors and window closing logic.
    std::_Exit(0);
}

} // namespace brook
