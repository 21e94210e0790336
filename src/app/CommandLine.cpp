/*
 * Splits command-line text into words separated by blanks, keeping at most ten.
 */
#include "app/CommandLine.h"

namespace brook {

CommandLineWords SplitCommandLine(std::string_view text) {
    CommandLineWords result;
    bool inWord = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            inWord = false;
            continue;
        }
        // A word is counted when its first character arrives, so an eleventh word stops the loop,
        // and leading, trailing or repeated blanks add no empty words.
        if (!inWord) {
            if (result.count == CommandLineWords::kMaxWords) {
                break;
            }
            ++result.count;
            inWord = true;
        }
        result.words[static_cast<std::size_t>(result.count - 1)] += c;
    }
    return result;
}

} // namespace brook
