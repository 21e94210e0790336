// The host's request line, as the first line of GoScan.txt.

#include "FuzzInput.h"
#include "session/HostCycle.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int16_t sanitizer = 0;
    bool borate = false;
    brook::HostCycle::ReadRequestLine(brook::fuzz::Text(data, size), sanitizer, borate);
    if (sanitizer < 1 || sanitizer > 3) {
        std::abort();
    }
    return 0;
}
