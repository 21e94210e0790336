/*
 * Gives each window state its enumerator's name as text.
 */
#include "platform/WindowState.h"

namespace brook {

std::string_view WindowStateName(WindowState state) {
    switch (state) {
    case WindowState::Hide:
        return "Hide";
    case WindowState::NormalFocus:
        return "NormalFocus";
    case WindowState::MinimizedFocus:
        return "MinimizedFocus";
    case WindowState::MaximizedFocus:
        return "MaximizedFocus";
    case WindowState::NormalNoFocus:
        return "NormalNoFocus";
    case WindowState::MinimizedNoFocus:
        return "MinimizedNoFocus";
    }
    // A value outside the enumeration, such as a cast 5, is named NormalFocus.
    return "NormalFocus";
}

} // namespace brook
