#include "platform/InstanceLock.h"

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

bool InstanceLock::TryAcquire() {
    if (fd_ >= 0) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

} // namespace brook
