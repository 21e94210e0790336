#pragma once

#include <array>
#include <string>
#include <string_view>

namespace brook {

struct CommandLineWords {
    static constexpr int kMaxWords = 10;
    std::array<std::string, kMaxWords> words; // words[0] is word 1
    int count = 0;

    // Word n counted from 1; empty when there are fewer words.
    const std::string& Word(int n) const { return words[static_cast<std::size_t>(n - 1)]; }
};

// Splits the command-line text (without the program's own name) into at most 10 words
// separated by spaces and tabs; no quoting, no escapes; the rest after word 10 is ignored.
CommandLineWords SplitCommandLine(std::string_view text);

} // namespace brook
