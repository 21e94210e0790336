/*
 * Puts a run's platform together from a prefix. The Wine helper path is looked up only for a Wine
 * prefix, and a registry channel through Wine is made only when that path is not empty; the
 * registry gets the channel's raw pointer. With() binds each facility to the caller's part when
 * one was handed in, else to the default the Machine owns.
 */
#include "platform/Machine.h"

#include "platform/ProgramFiles.h"
#include "platform/WineServer.h"

namespace brook {
namespace {

std::filesystem::path FindWineHelper(const std::filesystem::path& given) {
    // An empty given path takes the companion brook-wine.exe; when none is found it stays empty,
    // and then no Wine registry channel is made.
    return given.empty() ? ProgramFiles::Companion("brook-wine.exe").value_or("") : given;
}

} // namespace

// Members are built in declaration order, so wineHelper_ and wineRegistry_ exist before registry
// and detachedStarter_, which use them.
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
    // Every reference points into this Machine or into the caller's parts, so the returned
    // Platform must not outlive either.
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
