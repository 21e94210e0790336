#include "platform/RegistryHive.h"

#include "vb/VbText.h"

#include <cstdio>
#include <sstream>

namespace brook {
namespace {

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
        bool continues = !line.empty() && line.back() == '\\' &&
                         (!pending.empty() || line.find("=hex") != std::string::npos);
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
    if (data.rfind("hex", 0) == 0 && data.find(':') != std::string_view::npos) {
        return RegistryValue::OtherType(std::string(data));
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
            current = hive.FindKey(path);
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
        hive.Set(current->path, name, std::move(*value));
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
    std::string wanted = NormaliseKeyPath(keyPath);
    for (auto& key : keys_) {
        if (vb::EqualsIgnoringCase(key.path, wanted)) {
            return &key;
        }
    }
    return nullptr;
}

const RegistryHive::Key* RegistryHive::FindKey(std::string_view keyPath) const {
    return const_cast<RegistryHive*>(this)->FindKey(keyPath);
}

bool RegistryHive::HasKey(std::string_view keyPath) const {
    std::string wanted = NormaliseKeyPath(keyPath);
    if (wanted.empty()) {
        return true;
    }
    for (const auto& key : keys_) {
        if (key.path.size() >= wanted.size() &&
            vb::EqualsIgnoringCase(std::string_view(key.path).substr(0, wanted.size()), wanted) &&
            (key.path.size() == wanted.size() || key.path[wanted.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

void RegistryHive::CreateKey(std::string_view keyPath) {
    if (FindKey(keyPath) == nullptr) {
        keys_.push_back({NormaliseKeyPath(keyPath), {}});
    }
}

const RegistryValue* RegistryHive::Find(std::string_view keyPath, std::string_view name) const {
    const Key* key = FindKey(keyPath);
    if (key == nullptr) {
        return nullptr;
    }
    for (const auto& entry : key->entries) {
        if (vb::EqualsIgnoringCase(entry.name, name)) {
            return &entry.value;
        }
    }
    return nullptr;
}

void RegistryHive::Set(std::string_view keyPath, std::string_view name, RegistryValue value) {
    Key* key = FindKey(keyPath);
    if (key == nullptr) {
        return;
    }
    for (auto& entry : key->entries) {
        if (vb::EqualsIgnoringCase(entry.name, name)) {
            entry.value = std::move(value);
            return;
        }
    }
    key->entries.push_back({std::string(name), std::move(value)});
}

} // namespace brook
