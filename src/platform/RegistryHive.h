#pragma once

#include "platform/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

// One registry root held as REGEDIT4 text: keys in file order, values in key order, names
// matched without regard to case but kept as first written.
class RegistryHive {
public:
    struct Problem {
        int line = 0;
        std::string message;
    };

    explicit RegistryHive(std::string rootName);

    // Reads REGEDIT4 text. Lines it cannot read are reported and left out; the rest is kept.
    static RegistryHive Parse(std::string rootName, std::string_view text,
                              std::vector<Problem>& problems);
    std::string Serialize() const;

    bool HasKey(std::string_view keyPath) const;
    void CreateKey(std::string_view keyPath);
    const RegistryValue* Find(std::string_view keyPath, std::string_view name) const;
    // The key must exist.
    void Set(std::string_view keyPath, std::string_view name, RegistryValue value);

private:
    struct Entry {
        std::string name;
        RegistryValue value;
    };
    struct Key {
        std::string path;
        std::vector<Entry> entries;
    };
    Key* FindKey(std::string_view keyPath);
    const Key* FindKey(std::string_view keyPath) const;

    std::string rootName_;
    std::vector<Key> keys_;
};

// Trims separators and folds doubled ones: "\Software\\BrookIII\" is "Software\BrookIII".
std::string NormaliseKeyPath(std::string_view keyPath);

} // namespace brook
