#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brook {

// Advisory lock on a file, held while the object lives. The kernel drops it when the process
// ends in any way, so a crash never blocks the next start.
class InstanceLock {
public:
    explicit InstanceLock(std::filesystem::path file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Acquired, HeldElsewhere, Unusable };

    // Acquired when this object now holds the lock; HeldElsewhere only when another holder
    // has it; Unusable, with the reason, when the file cannot be opened or created (a folder in
    // its place, say), which says nothing about another copy.
    Result Acquire(std::string& whyNot);
    // True when this object now holds the lock.
    bool TryAcquire();
    const std::filesystem::path& File() const { return file_; }
    // When the copy that holds the lock on this file took it; nothing when none holds it, or
    // when the holder has not noted itself yet.
    static std::optional<std::filesystem::file_time_type>
    HeldSince(const std::filesystem::path& file);
    bool Held() const { return fd_ >= 0; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

} // namespace brook
