#pragma once

#include "platform/Prefix.h"

#include <filesystem>
#include <string_view>

namespace brook::test {

// A fresh prefix folder for one test, removed afterwards.
class TempPrefix {
public:
    TempPrefix();
    ~TempPrefix();
    TempPrefix(const TempPrefix&) = delete;
    TempPrefix& operator=(const TempPrefix&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    Prefix GetPrefix() const { return Prefix(root_); }

    // Writes a file under the prefix (relative host path), creating folders as needed.
    void WriteHostFile(const std::filesystem::path& relative, std::string_view content) const;
    std::string ReadHostFile(const std::filesystem::path& relative) const;
    void WriteSystemReg(std::string_view text) const { WriteHostFile("system.reg", text); }
    void WriteUserReg(std::string_view text) const { WriteHostFile("user.reg", text); }

private:
    std::filesystem::path root_;
};

} // namespace brook::test
