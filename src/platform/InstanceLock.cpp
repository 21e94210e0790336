#include "platform/InstanceLock.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace brook {

InstanceLock::InstanceLock(std::filesystem::path file)
    : file_(std::move(file)) {}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

InstanceLock::Result InstanceLock::Acquire(std::string& whyNot) {
    if (fd_ >= 0) {
        return Result::Acquired;
    }
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        whyNot = std::generic_category().message(errno);
        return Result::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            return Result::HeldElsewhere;
        }
        whyNot = std::generic_category().message(cause);
        return Result::Unusable;
    }
    fd_ = fd;
    // The holder's process id, written when it took the lock: the file's time says since when
    // this copy runs (a host tells a ready file of this run from one an earlier run left).
    // Without it the lock is held all the same; only the note of its holder is missing.
    std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    return Result::Acquired;
}

std::optional<std::filesystem::file_time_type>
InstanceLock::HeldSince(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // A shared lock that cannot be had means a holder has the exclusive one.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // The holder notes itself just after it takes the lock: until then the file still names
    // the copy before it, which has ended, and its time is that copy's.
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
    bool noted = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    std::error_code error;
    auto since = std::filesystem::last_write_time(file, error);
    if (!held || !noted || error) {
        return std::nullopt;
    }
    return since;
}

bool InstanceLock::TryAcquire() {
    std::string whyNot;
    return Acquire(whyNot) == Result::Acquired;
}

} // namespace brook
