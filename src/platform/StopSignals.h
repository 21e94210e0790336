#pragma once

namespace brook {

// SIGTERM, SIGINT and SIGHUP noted instead of ending the process at once, while the object
// lives, so the module can end in order where it next waits (ready file withdrawn, the host
// told, no file half written). One object at a time; the earlier handlers come back with its
// end.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first of those signals received, or 0.
    int Pending() const;
    // "SIGTERM", "SIGINT", "SIGHUP", or the number.
    static const char* Name(int signal);
};

} // namespace brook
