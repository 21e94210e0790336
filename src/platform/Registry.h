#pragma once

#include "platform/LiveRegistry.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryValue.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brook {

// The machine and user registry as two REGEDIT4 files. In live mode every call looks whether
// the file changed (its identity, size and times) and reads it again when it did, and every
// write replaces it atomically, so hand edits and other programs are seen at once while an
// unchanged file is parsed only once. A file with lines that cannot be read is still read as
// far as it goes, but never rewritten: writes to it fail; so is anything but a regular file
// (a pipe, a device, a folder) and a file over kLargestFileBytes, which are not read at all.
// In dry-run mode the files are read once and writes stay in memory, so the module can work
// out what it would do without changing anything.
//
// Beside a live registry (a Wine prefix's wineserver), live mode goes through it while it
// serves, and to the files when it does not; a file written while none served is written
// through it as well when one has started meanwhile, since a server that read the file just
// before would otherwise write the old value back.
class Registry {
public:
    enum class Mode { Live, DryRun };
    // A registry file of the module holds a few dozen values; this is far beyond any of them.
    static constexpr std::uintmax_t kLargestFileBytes = 16U << 20;

    Registry(std::filesystem::path systemFile, std::filesystem::path userFile, Mode mode,
             LiveRegistry* live = nullptr);

    std::optional<RegistryValue> Query(RegistryRoot root, std::string_view keyPath,
                                       std::string_view name);
    bool KeyExists(RegistryRoot root, std::string_view keyPath);
    // Creates the key and the ones above it; true when it exists afterwards.
    bool CreateKey(RegistryRoot root, std::string_view keyPath);
    // Writes a value under an existing key; false when the key is missing or the file cannot
    // be written. A value that would not change leaves the file untouched.
    bool SetValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                  const RegistryValue& value);
    // The same for a value that is a secret (a password's hash): the file is written readable
    // by its owner alone, from then on.
    bool SetSecretValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        const RegistryValue& value);

    // What could not be read, one message per file and line ("user.reg line 4: ...").
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    // What identifies one version of a file: a rewrite or an edit changes one of these.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0; // nanoseconds
        std::int64_t changed = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    struct Loaded {
        RegistryHive hive;
        bool writable;
        Stamp stamp;
    };
    Loaded& Load(RegistryRoot root);
    Loaded Read(RegistryRoot root, const Stamp& stamp);
    static Stamp StampOf(const std::filesystem::path& file);
    bool Store(RegistryRoot root, const RegistryHive& hive, bool ownerOnly = false);
    bool Change(RegistryRoot root, std::string_view keyPath, std::string_view name,
                const RegistryValue& value, bool ownerOnly);
    void Report(const std::filesystem::path& file, int line, const std::string& message);
    void AddProblem(const std::string& text);
    LiveRegistry* ServingLive();
    // Asks the live registry while it serves; nothing when it does not, or cannot be asked
    // (the files answer then, and why is among the problems).
    template <typename Ask> auto AskLive(Ask ask) -> decltype(ask(std::declval<LiveRegistry&>())) {
        if (LiveRegistry* live = ServingLive()) {
            if (auto answer = ask(*live)) {
                return answer;
            }
            AddProblem(live->Problem());
        }
        return std::nullopt;
    }

    std::array<std::filesystem::path, 2> files_;
    Mode mode_;
    LiveRegistry* live_;
    std::array<std::optional<Loaded>, 2> cache_;
    std::vector<std::string> problems_;
};

} // namespace brook
