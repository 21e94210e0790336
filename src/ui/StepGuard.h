#pragma once

#include <functional>

class QWidget;

namespace brook {

// Runs one of the module's steps from a window's event. An error the step did not handle
// itself (a number beyond 16 bits, a catalogue that cannot be read, any other fault) is told
// to the operator and the window stays usable: it must not escape into Qt's event loop, where
// it would end the program.
void RunGuarded(QWidget* parent, const std::function<void()>& step);

} // namespace brook
