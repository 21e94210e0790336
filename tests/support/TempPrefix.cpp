/*
 * Gives each test its own folder under the system temp folder with a drive_c folder inside it. It
 * writes and reads files by paths relative to that folder and deletes the whole tree when
 * destroyed.
 */
#include "support/TempPrefix.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace brook::test {

TempPrefix::TempPrefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brook-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the pattern's own buffer, so pattern holds the created
    // folder's name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary prefix");
    }
    root_ = pattern;
    std::filesystem::create_directories(root_ / "drive_c");
}

TempPrefix::~TempPrefix() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

void TempPrefix::WriteHostFile(const std::filesystem::path& relative,
                               std::string_view content) const {
    auto path = root_ / relative;
    // Missing parent folders are created first, so a nested relative path can be written in one
    // call.
    std::filesystem::create_directories(path.parent_path());
    // An existing file is truncated and replaced by the new content.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string TempPrefix::ReadHostFile(const std::filesystem::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace brook::test
