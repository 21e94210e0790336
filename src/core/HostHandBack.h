#pragma once

#include <string_view>

namespace brook {

// Gives control back to the host program and ends the module. Shut-down lives above the
// steps that decide to hand back (the request loop, CLOSE), so they reach it through this.
class HostHandBack {
public:
    virtual ~HostHandBack() = default;
    // The scan utility's dialogs back on, the host started again, the program ended.
    [[noreturn]] virtual void ReturnToHost() = 0;
    // A request that cannot be served (no strip, a catalogue that cannot be read): tells the
    // operator, leaves Close.txt empty for the host, then returns control to it.
    [[noreturn]] virtual void GiveUp(std::string_view message) = 0;
    // The ready file taken away: the module no longer serves requests.
    virtual void WithdrawReadyFile() = 0;
};

} // namespace brook
