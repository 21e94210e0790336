#pragma once

#include <filesystem>

namespace brook {

// Wine's wineserver for one prefix: while it runs it holds that prefix's registry.
class WineServer {
public:
    // A prefix Wine made: its machine registry is in Wine's own format.
    static bool IsWinePrefix(const std::filesystem::path& prefixRoot);
    // Whether a wineserver runs for the prefix now. Wine keeps one server folder per prefix
    // (named by the prefix folder's device and inode) and the server holds a lock on the file
    // "lock" there for as long as it runs.
    static bool IsRunningFor(const std::filesystem::path& prefixRoot);
    static std::filesystem::path ServerFolder(const std::filesystem::path& prefixRoot);
};

} // namespace brook
