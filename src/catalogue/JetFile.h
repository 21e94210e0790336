#pragma once

#include <filesystem>

namespace brook {

// Whether a file is an Access database (Jet 3, Jet 4 or its ACE successor), by its header.
bool IsJetFile(const std::filesystem::path& file);

} // namespace brook
