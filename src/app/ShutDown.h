#pragma once

namespace brook {

struct Platform;
class HostProgram;
class RegistryOperations;
class frmRegister;

// Hands control back to the host: the scan utility's own dialogs come back on, the host
// program is started again, and the program ends at once.
class ShutDown {
public:
    ShutDown(Platform& platform, RegistryOperations& registry, HostProgram& host,
             frmRegister& launcher);

    [[noreturn]] void ReturnToHost();

private:
    Platform& platform_;
    RegistryOperations& registry_;
    HostProgram& host_;
    frmRegister& launcher_;
};

} // namespace brook
