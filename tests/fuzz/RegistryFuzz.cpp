// The .reg parser: whatever it reads, what it writes back reads again to the same file.

#include "FuzzInput.h"
#include "platform/RegistryHive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<brook::RegistryHive::Problem> problems;
    brook::RegistryHive hive =
        brook::RegistryHive::Parse("HKEY_CURRENT_USER", brook::fuzz::Text(data, size), problems);
    std::string written = hive.Serialize();
    std::vector<brook::RegistryHive::Problem> again;
    brook::RegistryHive reread = brook::RegistryHive::Parse("HKEY_CURRENT_USER", written, again);
    if (!again.empty() || reread.Serialize() != written) {
        std::abort();
    }
    hive.HasKey("Software\\BrookIII");
    hive.Find("Software\\BrookIII", "AppFolder");
    return 0;
}
