#pragma once

#include "platform/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

struct ResolvedCommand {
    std::string program; // the Windows path that named an existing file
    std::vector<std::string> arguments;
};

// Finds the program in a Windows command line as Windows does for an unquoted name with
// blanks: the longest leading run of words that names an existing file (".exe" may be left
// off) is the program; relative names start from the current folder. A name in double quotes
// is taken whole. The remaining words are the arguments.
std::optional<ResolvedCommand> ResolveCommandLine(const FileSystem& files,
                                                  std::string_view commandLine);

} // namespace brook
