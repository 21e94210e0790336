#include "platform/RegistryHive.h"

#include "vb/VbText.h"

#include <cstdio>
#include <sstream>

namespace brook {
namespace {

// Hex data starts after an "=" and any blanks with "hex" ("hex:" or "hex(2):").
bool StartsHexData(std::string_view line) {
    for (std::size_t equals = line.find('='); equals != std::string_view::npos;
         equals = line.find('=', equals + 1)) {
        std::size_t data = line.find_first_not_of(" \t", equals + 1);
        if (data != std::string_view::npos && line.substr(data, 3) == "hex") {
            return true;
        }
    }
    return false;
}

std::vector<std::pair<int, std::string>> LogicalLines(std::string_view text) {
    // Hex data may continue over several lines ending in "\".
    std::vector<std::pair<int, std::string>> lines;
    std::string pending;
    int pendingLine = 0;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(pos, end - pos));
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (pending.empty()) {
            pendingLine = number;
        } else {
            auto first = line.find_first_not_of(" \t");
            line = first == std::string::npos ? "" : line.substr(first);
        }
        bool continues =
            !line.empty() && line.back() == '\\' && (!pending.empty() || StartsHexData(line));
        if (continues) {
            pending += line.substr(0, line.size() - 1);
        } else {
            pending += line;
            lines.emplace_back(pendingLine, pending);
            pending.clear();
        }
        if (end == text.size()) {
            break;
        }
        pos = end + 1;
    }
    if (!pending.empty()) {
        lines.emplace_back(pendingLine, pending);
    }
    return lines;
}

// Reads a quoted REGEDIT4 string starting at text[pos] == '"'; advances pos past the quote.
std::optional<std::string> ReadQuoted(const std::string& text, std::size_t& pos) {
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '\\' && pos + 1 < text.size()) {
            out += text[++pos];
        } else if (c == '"') {
            ++pos;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::optional<RegistryValue> ReadData(std::string_view data) {
    if (!data.empty() && data.front() == '"') {
        std::string text(data);
        std::size_t pos = 0;
        auto value = ReadQuoted(text, pos);
        if (!value || text.find_first_not_of(" \t", pos) != std::string::npos) {
            return std::nullopt;
        }
        return RegistryValue::String(*value);
    }
    if (data.rfind("dword:", 0) == 0) {
        std::string digits(data.substr(6));
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return std::nullopt;
        }
        return RegistryValue::Number(static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)));
    }
    // Other types are kept as written: "hex:" or "hex(N):" (N a hex digit or two) and bytes as
    // pairs of hex digits with commas. Anything else is not such a value.
    if (data.rfind("hex", 0) == 0) {
        std::size_t colon = data.find(':');
        std::string_view kind = data.substr(3, colon == std::string_view::npos ? 0 : colon - 3);
        bool knownKind =
            kind.empty() ||
            (kind.size() >= 3 && kind.size() <= 4 && kind.front() == '(' && kind.back() == ')' &&
             kind.substr(1, kind.size() - 2).find_first_not_of("0123456789abcdefABCDEF") ==
                 std::string_view::npos);
        std::string_view bytes =
            colon == std::string_view::npos ? std::string_view() : data.substr(colon + 1);
        if (colon != std::string_view::npos && knownKind &&
            bytes.find_first_not_of("0123456789abcdefABCDEF, \t") == std::string_view::npos) {
            return RegistryValue::OtherType(std::string(data));
        }
    }
    return std::nullopt;
}

std::string WriteData(const RegistryValue& value) {
    if (value.IsString()) {
        return Quote(value.Text());
    }
    if (value.IsNumber()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", value.Dword());
        return buffer;
    }
    return value.OtherLiteral();
}

} // namespace

std::string NormaliseKeyPath(std::string_view keyPath) {
    std::string out;
    for (char c : keyPath) {
        if (c == '\\') {
            if (!out.empty() && out.back() != '\\') {
                out += '\\';
            }
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == '\\') {
        out.pop_back();
    }
    return out;
}

namespace {

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

} // namespace

RegistryHive::RegistryHive(std::string rootName)
    : rootName_(std::move(rootName)) {}

RegistryHive RegistryHive::Parse(std::string rootName, std::string_view text,
                                 std::vector<Problem>& problems) {
    RegistryHive hive(std::move(rootName));
    auto lines = LogicalLines(text);
    bool headerSeen = false;
    Key* current = nullptr;
    for (auto& [number, rawLine] : lines) {
        std::string line = rawLine;
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';') {
            continue;
        }
        line = line.substr(first);
        if (!headerSeen) {
            if (line != "REGEDIT4") {
                problems.push_back({number, "the file does not start with \"REGEDIT4\""});
            }
            headerSeen = true;
            if (line == "REGEDIT4") {
                continue;
            }
        }
        if (line.front() == '[') {
            current = nullptr;
            auto close = line.find(']');
            if (close == std::string::npos ||
                line.find_first_not_of(" \t", close + 1) != std::string::npos) {
                problems.push_back({number, "a key line must be [ROOT\\path]"});
                continue;
            }
            std::string full = line.substr(1, close - 1);
            auto separator = full.find('\\');
            std::string root = full.substr(0, separator);
            if (!vb::EqualsIgnoringCase(root, hive.rootName_)) {
                problems.push_back({number, "key outside " + hive.rootName_ + ": " + full});
                continue;
            }
            std::string path =
                separator == std::string::npos ? "" : NormaliseKeyPath(full.substr(separator));
            hive.CreateKey(path);
            current = hive.FindKey(path); // found again: creating a key may move the others
            continue;
        }
        std::string name;
        std::size_t pos = 0;
        if (line.front() == '"') {
            auto quoted = ReadQuoted(line, pos);
            if (!quoted) {
                problems.push_back({number, "unterminated value name"});
                continue;
            }
            name = *quoted;
        } else if (line.front() == '@') {
            pos = 1;
        } else {
            problems.push_back({number, "not a key, value or comment: " + line});
            continue;
        }
        auto equals = line.find_first_not_of(" \t", pos);
        if (equals == std::string::npos || line[equals] != '=') {
            problems.push_back({number, "expected \"=\" after the value name"});
            continue;
        }
        auto dataStart = line.find_first_not_of(" \t", equals + 1);
        auto value = ReadData(
            dataStart == std::string::npos ? "" : std::string_view(line).substr(dataStart));
        if (!value) {
            problems.push_back({number, "value data not understood: " + line});
            continue;
        }
        if (current == nullptr) {
            problems.push_back({number, "value outside a key"});
            continue;
        }
        SetIn(*current, name, std::move(*value));
    }
    return hive;
}

std::string RegistryHive::Serialize() const {
    std::ostringstream out;
    out << "REGEDIT4\n";
    for (const auto& key : keys_) {
        out << "\n[" << rootName_ << (key.path.empty() ? "" : "\\") << key.path << "]\n";
        for (const auto& entry : key.entries) {
            out << (entry.name.empty() ? "@" : Quote(entry.name)) << "=" << WriteData(entry.value)
                << "\n";
        }
    }
    return out.str();
}

RegistryHive::Key* RegistryHive::FindKey(std::string_view keyPath) {
    auto found = keyByPath_.find(Folded(NormaliseKeyPath(keyPath)));
    return found == keyByPath_.end() ? nullptr : &keys_[found->second];
}

const RegistryHive::Key* RegistryHive::FindKey(std::string_view keyPath) const {
    return const_cast<RegistryHive*>(this)->FindKey(keyPath);
}

bool RegistryHive::HasKey(std::string_view keyPath) const {
    std::string wanted = NormaliseKeyPath(keyPath);
    return wanted.empty() || knownPaths_.count(Folded(wanted)) != 0;
}

void RegistryHive::CreateKey(std::string_view keyPath) {
    std::string path = NormaliseKeyPath(keyPath);
    std::string folded = Folded(path);
    if (keyByPath_.count(folded) != 0) {
        return;
    }
    keyByPath_.emplace(folded, keys_.size());
    keys_.push_back({path, {}, {}});
    // The key and every key above it now exist as far as HasKey is concerned.
    for (std::size_t end = folded.size(); end != std::string::npos && end > 0;
         end = folded.rfind('\\', end - 1)) {
        if (!knownPaths_.insert(folded.substr(0, end)).second) {
            break;
        }
    }
}

const RegistryValue* RegistryHive::Find(std::string_view keyPath, std::string_view name) const {
    const Key* key = FindKey(keyPath);
    if (key == nullptr) {
        return nullptr;
    }
    auto found = key->entryByName.find(Folded(name));
    return found == key->entryByName.end() ? nullptr : &key->entries[found->second].value;
}

void RegistryHive::Set(std::string_view keyPath, std::string_view name, RegistryValue value) {
    if (Key* key = FindKey(keyPath)) {
        SetIn(*key, name, std::move(value));
    }
}

void RegistryHive::SetIn(Key& key, std::string_view name, RegistryValue value) {
    auto [found, added] = key.entryByName.emplace(Folded(name), key.entries.size());
    if (added) {
        key.entries.push_back({std::string(name), std::move(value)});
    } else {
        key.entries[found->second].value = std::move(value);
    }
}

} // namespace brook
