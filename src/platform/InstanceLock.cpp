#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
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
    return Result::Acquired;
}

bool InstanceLock::TryAcquire() {
    std::string whyNot;
    return Acquire(whyNot) == Result::Acquired;
}

} // namespace brook
