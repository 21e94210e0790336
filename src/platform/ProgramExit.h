#pragma once

namespace brook {

// Ends the program at once, from wherever the module is, without any window's closing logic.
// Tests substitute an implementation that records the end and unwinds the test instead.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    [[noreturn]] virtual void EndProgram() = 0;
    // The same with an exit status other than 0 (an end asked for by a signal, say).
    [[noreturn]] virtual void EndProgramWithStatus(int status) = 0;
};

} // namespace brook
