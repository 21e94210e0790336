#pragma once

#include <filesystem>

namespace brook {

// Advisory lock on a file, held while the object lives. The kernel drops it when the process
// ends in any way, so a crash never blocks the next start.
class InstanceLock {
public:
    explicit InstanceLock(std::filesystem::path file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object now holds the lock; false when another holder has it or the file
    // cannot be opened.
    bool TryAcquire();
    bool Held() const { return fd_ >= 0; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

} // namespace brook
