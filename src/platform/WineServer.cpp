/*
 * Tells from the file system alone whether a folder is a Wine prefix, and whether a wineserver
 * serves it, by locating that server's folder under /tmp and probing the lock it holds there.
 */
#include "platform/WineServer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace brook {

bool WineServer::IsWinePrefix(const std::filesystem::path& prefixRoot) {
    std::ifstream file(prefixRoot / "system.reg", std::ios::binary);
    std::string first;
    // Only the first line of system.reg is checked; a missing or unreadable file fails getline and
    // gives false.
    return std::getline(file, first) && first.rfind("WINE REGISTRY Version", 0) == 0;
}

std::filesystem::path WineServer::ServerFolder(const std::filesystem::path& prefixRoot) {
    struct stat status {};
    if (::stat(prefixRoot.c_str(), &status) != 0) {
        return {};
    }
    char server[64];
    // Device and inode in lowercase hex: device 0x801 and inode 0x1234 give "server-801-1234".
    // When stat fails the path is empty.
    std::snprintf(server, sizeof server, "server-%llx-%llx",
                  static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    // Debian's Wine keeps its servers in a folder of a random name under /tmp, which it notes
    // in the prefix's file "wineserver"; Wine as released uses /tmp/.wine-UID.
    std::ifstream noted(prefixRoot / "wineserver", std::ios::binary);
    std::string name;
    auto plain = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    };
    // The noted name is used only when it starts with "wine-" and holds just letters, digits and
    // hyphens, so it cannot add a slash or ".." and the folder stays directly under /tmp.
    if (std::getline(noted, name) && name.rfind("wine-", 0) == 0 &&
        std::all_of(name.begin(), name.end(), plain)) {
        return std::filesystem::path("/tmp") / name / server;
    }
    return std::filesystem::path("/tmp") / (".wine-" + std::to_string(::getuid())) / server;
}

bool WineServer::IsRunningFor(const std::filesystem::path& prefixRoot) {
    std::filesystem::path folder = ServerFolder(prefixRoot);
    if (folder.empty()) {
        return false;
    }
    int fd = ::open((folder / "lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // The zeroed start and length make F_GETLK ask about a write lock over the whole file; a lock
    // held by another process replaces F_UNLCK in l_type.
    bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace brook
