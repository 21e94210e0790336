#pragma once

#include "platform/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brook {

// One registry root held as REGEDIT4 text: keys in file order, values in key order, names
// matched without regard to case but kept as first written. Keys and values are found through
// indexes, so reading a file takes time in proportion to its length.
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
        std::unordered_map<std::string, std::size_t> entryByName; // folded name
    };
    Key* FindKey(std::string_view keyPath);
    const Key* FindKey(std::string_view keyPath) const;
    static void SetIn(Key& key, std::string_view name, RegistryValue value);

    std::string rootName_;
    std::vector<Key> keys_;
    std::unordered_map<std::string, std::size_t> keyByPath_; // folded path
    std::unordered_set<std::string> knownPaths_; // every key's path and the paths above it
};

// Trims separators and folds doubled ones: "\Software\\BrookIII\" is "Software\BrookIII".
std::string NormaliseKeyPath(std::string_view keyPath);

} // namespace brook
