#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brook {

// Random access to the bytes of a file, so a decoder can read the headers first and then only
// the parts of the file it needs.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies `size` bytes from `offset`; false when they are not all there.
    virtual bool ReadAt(std::uint64_t offset, void* into, std::size_t size) = 0;
    // The bytes from `offset` in place, valid while the source lives, when the source can
    // show them so; nothing when they must be copied out with ReadAt.
    virtual const unsigned char* View(std::uint64_t offset, std::size_t size) {
        (void)offset;
        (void)size;
        return nullptr;
    }
};

// The bytes of a buffer in memory (tests, fuzzers, a file read whole).
class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes)
        : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(std::uint64_t offset, void* into, std::size_t size) override;
    const unsigned char* View(std::uint64_t offset, std::size_t size) override;

private:
    std::string_view bytes_;
};

} // namespace brook
