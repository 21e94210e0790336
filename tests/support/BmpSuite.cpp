/*
 * Lists the BMP suite's files from the named folders in one sorted list, and reads a whole file as
 * bytes.
 */
#include "support/BmpSuite.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace brook::test {

std::vector<std::filesystem::path> BmpSuiteFiles(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        // A missing folder is skipped, because directory_iterator would throw on it.
        if (!std::filesystem::is_directory(kBmpSuite / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(kBmpSuite / folder)) {
            files.push_back(entry.path());
        }
    }
    // directory_iterator gives no order, so sorting by full path keeps test runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace brook::test
