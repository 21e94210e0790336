#include "platform/Machine.h"

#include "platform/WineServer.h"

#include <system_error>

namespace brook {
namespace {

constexpr const char* kWineHelper = "brook-wine.exe";

std::filesystem::path FindWineHelper(const std::filesystem::path& given) {
    if (!given.empty()) {
        return given;
    }
    std::error_code error;
    std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const auto& candidate :
         {folder / kWineHelper, folder.parent_path() / "lib" / "brookscan" / kWineHelper}) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

} // namespace

Machine::Machine(const Prefix& prefix, Registry::Mode registryMode, const MachineParts& parts)
    : wineHelper_(WineServer::IsWinePrefix(prefix.Root()) ? FindWineHelper(parts.wineHelper)
                                                          : std::filesystem::path())
    , wineRegistry_(wineHelper_.empty()
                        ? nullptr
                        : std::make_unique<WineRegistryChannel>(prefix.Root(), wineHelper_))
    , files(prefix)
    , registry(prefix.SystemRegistryFile(), prefix.UserRegistryFile(), registryMode,
               wineRegistry_.get())
    , parts_(parts) {}

Platform Machine::With(Dialogs& person) {
    return Platform{parts_.clock ? *parts_.clock : virtualClock_,
                    files,
                    registry,
                    parts_.programs ? *parts_.programs : detachedStarter_,
                    person,
                    parts_.screen ? *parts_.screen : standardScreen_,
                    parts_.scanners ? *parts_.scanners : saneScanners_,
                    parts_.exit ? *parts_.exit : processExit_};
}

} // namespace brook
