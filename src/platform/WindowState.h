#pragma once

#include <string_view>

namespace brook {

// How a started program's main window is to appear (the classic Shell styles).
enum class WindowState {
    Hide = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

std::string_view WindowStateName(WindowState state);

} // namespace brook
