// The host's command line, split into its words.

#include "FuzzInput.h"
#include "app/CommandLine.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brook::CommandLineWords words = brook::SplitCommandLine(brook::fuzz::Text(data, size));
    // The word count must lie between 0 and kMaxWords.
    if (words.count < 0 || words.count > brook::CommandLineWords::kMaxWords) {
        std::abort();
    }
    // Words are numbered from 1, and each must be non-empty with no space or tab inside.
    for (int n = 1; n <= words.count; ++n) {
        if (words.Word(n).empty() || words.Word(n).find_first_of(" \t") != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
