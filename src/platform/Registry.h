#pragma once

#include "platform/RegistryHive.h"
#include "platform/RegistryValue.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

enum class RegistryRoot { LocalMachine, CurrentUser };

// The machine and user registry as two REGEDIT4 files. In live mode every call reads the file
// again and every write replaces it atomically, so hand edits and other programs are seen at
// once. A file with lines that cannot be read is still read as far as it goes, but never
// rewritten: writes to it fail. In dry-run mode the files are read once and writes stay in
// memory, so the module can work out what it would do without changing anything.
class Registry {
public:
    enum class Mode { Live, DryRun };

    Registry(std::filesystem::path systemFile, std::filesystem::path userFile, Mode mode);

    std::optional<RegistryValue> Query(RegistryRoot root, std::string_view keyPath,
                                       std::string_view name);
    bool KeyExists(RegistryRoot root, std::string_view keyPath);
    // Creates the key and the ones above it; true when it exists afterwards.
    bool CreateKey(RegistryRoot root, std::string_view keyPath);
    // Writes a value under an existing key; false when the key is missing or the file cannot
    // be written. A value that would not change leaves the file untouched.
    bool SetValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                  RegistryValue value);

    // What could not be read, one message per file and line ("user.reg line 4: ...").
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    struct Loaded {
        RegistryHive hive;
        bool writable;
    };
    Loaded Load(RegistryRoot root);
    bool Store(RegistryRoot root, const RegistryHive& hive);
    void Report(const std::filesystem::path& file, int line, const std::string& message);

    std::array<std::filesystem::path, 2> files_;
    Mode mode_;
    std::array<std::optional<Loaded>, 2> cache_;
    std::vector<std::string> problems_;
};

} // namespace brook
