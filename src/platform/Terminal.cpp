/*
 * Reads a secret line from standard input, with terminal echo off only around the read and the
 * saved settings put back afterwards.
 */
#include "platform/Terminal.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace brook {

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<std::string> ReadSecretLine(const char* prompt) {
    bool terminal = StandardInputIsTerminal();
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    bool got = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed, so this newline keeps later output on a fresh line.
        std::cerr << '\n';
    }
    if (!got) {
        return std::nullopt;
    }
    // Drops the carriage return that Windows line ends leave.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace brook
