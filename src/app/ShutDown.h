#pragma once

#include "core/HostHandBack.h"

#include <string_view>

namespace brook {

struct Platform;
struct StartUpConfig;
class FileWaits;
class HostProgram;
class RegistryOperations;
class frmRegister;

// Hands control back to the host: the scan utility's own dialogs come back on, the host
// program is started again, and the program ends at once.
class ShutDown : public HostHandBack {
public:
    static constexpr int kSignalStatusBase = 128;

    ShutDown(const StartUpConfig& config, Platform& platform, FileWaits& fileWaits,
             RegistryOperations& registry, HostProgram& host, frmRegister& launcher);

    [[noreturn]] void ReturnToHost() override;
    [[noreturn]] void GiveUp(std::string_view message) override;
    // The ready file goes when the module stops serving, however it stops: left behind, it
    // would tell the host that starts the module next time that a module is ready at once,
    // and that host's first request would be deleted by the new start sequence.
    void WithdrawReadyFile() override;
    // The end a stop signal asks for: the ready file withdrawn, Close.txt left empty for the
    // host as when the module gives up, and the program ended with 128 + the signal's number,
    // the status a shell reports for it. The host is not started again: whoever stopped the
    // module (a shutting-down desktop, the host itself) did not ask for it.
    [[noreturn]] void EndOnSignal(int signal);

private:
    const StartUpConfig& config_;
    Platform& platform_;
    FileWaits& fileWaits_;
    RegistryOperations& registry_;
    HostProgram& host_;
    frmRegister& launcher_;
};

} // namespace brook
