#pragma once

#include <filesystem>
#include <string>
#include <vector>

#ifndef BROOK_BMPSUITE
#error "BROOK_BMPSUITE names the folder of the BMP test images"
#endif

namespace brook::test {

// The BMP test suite beside the checkout: g (good), q (questionable), b (bad), x.
inline const std::filesystem::path kBmpSuite = BROOK_BMPSUITE;

// The suite's files in these folders, sorted; folders that are not there are passed over.
std::vector<std::filesystem::path> BmpSuiteFiles(const std::vector<std::string>& folders);
// A file's bytes.
std::string FileBytes(const std::filesystem::path& file);

} // namespace brook::test

// The suite lives outside the repository; without it the tests that use it cannot say anything.
#define REQUIRE_BMP_SUITE()                                                                        \
    if (!std::filesystem::is_directory(::brook::test::kBmpSuite / "g")) {                          \
        GTEST_SKIP() << "no BMP test suite at " << ::brook::test::kBmpSuite;                       \
    }
