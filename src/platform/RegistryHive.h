#pragma once

#include "platform/RegistryValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brook {

// One registry root held as REGEDIT4 text, or as a Wine prefix keeps it ("WINE REGISTRY
// Version 2": key paths relative to the root, escaped text, a time stamp after each key and
// "#" lines under it). Keys in file order, values in key order, names matched without regard
// to case but kept as first written; a file is written back in the format it was read in,
// with every line the module does not change as it stood. Keys and values are found through
// indexes, so reading a file takes time in proportion to its length.
class RegistryHive {
public:
    enum class Format { Regedit4, Wine };

    struct Problem {
        int line = 0;
        std::string message;
    };

    explicit RegistryHive(std::string rootName);

    // Reads REGEDIT4 or Wine text (told apart by the first line). Lines it cannot read are
    // reported and left out; the rest is kept.
    static RegistryHive Parse(std::string rootName, std::string_view text,
                              std::vector<Problem>& problems);
    // In Wine's format a key the module changed gets `nowUnixSeconds` as its time stamp.
    std::string Serialize(std::int64_t nowUnixSeconds = 0) const;
    Format format() const { return format_; }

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
        // Wine's format: what follows "]" (the time stamp) and the "#" lines under the key.
        std::string stamp;
        std::vector<std::string> notes;
        bool changed = false;
    };
    void ParseRegedit4Line(int number, const std::string& line, Key*& current,
                           std::vector<Problem>& problems);
    void ParseWineLine(int number, const std::string& line, Key*& current,
                       std::vector<Problem>& problems);
    void ParseValueLine(int number, const std::string& line, Key* current,
                        std::vector<Problem>& problems);
    std::string SerializeWine(std::int64_t nowUnixSeconds) const;
    Key* FindKey(std::string_view keyPath);
    const Key* FindKey(std::string_view keyPath) const;
    static void SetIn(Key& key, std::string_view name, RegistryValue value);

    std::string rootName_;
    Format format_ = Format::Regedit4;
    // Wine's format: the lines between the first line and the first key, kept as they are.
    std::vector<std::string> preamble_;
    std::vector<Key> keys_;
    std::unordered_map<std::string, std::size_t> keyByPath_; // folded path
    std::unordered_set<std::string> knownPaths_; // every key's path and the paths above it
};

// Trims separators and folds doubled ones: "\Software\\BrookIII\" is "Software\BrookIII".
std::string NormaliseKeyPath(std::string_view keyPath);

} // namespace brook
