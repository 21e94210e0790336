#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brook {

// Checks the structure of a BMP file before it is decoded: a file that is shorter than its
// headers say (a scan still being written, say), pixel data that would lie past the end, run-
// length data stored top-down, or colour masks that leave a channel out. The image library
// would decode such files into a partly empty picture; a reading must not be made from one.
// Gives the problem, or nothing when the file is sound or not a BMP file. `bytes` is the file
// or its start (its headers and colour masks: kBmpHeadBytes are enough); `fileSize` its length.
inline constexpr std::size_t kBmpHeadBytes = 128;
std::optional<std::string> FindBmpProblem(std::string_view bytes, std::uint64_t fileSize);
// Only the problems of a file that is not whole yet: nothing at all, or fewer bytes than its
// headers say. A scan still being written has one of these until its last byte; a file that
// is not a BMP file has none.
std::optional<std::string> FindBmpShortfall(std::string_view bytes, std::uint64_t fileSize);

} // namespace brook
