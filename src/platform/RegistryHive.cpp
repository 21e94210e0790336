/*
 * Reads and writes one registry root as text, in either REGEDIT4 or Wine's "WINE REGISTRY Version
 * 2" layout. Parse first joins backslash-continued hex lines into logical lines and lets the first
 * non-comment line pick the format. It then feeds each line to the REGEDIT4 or the Wine line
 * parser; both share ParseValueLine and build keys through CreateKey and SetIn. Keys sit in a
 * vector reached by index through keyByPath_, and values likewise through each key's entryByName,
 * both indexed by the lower-cased path or name. Serialize writes the same format back; in Wine's
 * format only keys changed since parsing get a new time stamp, while unchanged keys keep their
 * stamp and "#" notes.
 */
#include "platform/RegistryHive.h"

#include "platform/WineRegistryText.h"
#include "vb/VbText.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace brook {
namespace {

// Hex data starts after an "=" and any blanks with "hex" ("hex:" or "hex(2):").
bool StartsHexData(std::string_view line) {
    // Every "=" is tried, because a quoted value name may hold one itself; the line counts as hex
    // data when any "=" is followed, after blanks, by "hex".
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
        // A new logical line takes the number of the physical line it starts on; a continuation
        // line loses its leading blanks so the bytes join without them.
        if (pending.empty()) {
            pendingLine = number;
        } else {
            auto first = line.find_first_not_of(" \t");
            line = first == std::string::npos ? "" : line.substr(first);
        }
        // Only a value's hex data goes on over lines: a comment or key line ending in "\\" does
        // not.
        auto start = line.find_first_not_of(" \t");
        bool valueLine = start != std::string::npos && (line[start] == '"' || line[start] == '@');
        // Once a line has continued, any following line ending in a backslash continues it too,
        // whatever it starts with.
        bool continues = !line.empty() && line.back() == '\\' &&
                         (!pending.empty() || (valueLine && StartsHexData(line)));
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
    // A text whose last line ends in a continuation still yields what was gathered.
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
    // Reaching the end without a closing quote is a failure.
    return std::nullopt;
}

// The inverse of ReadQuoted: only backslashes and quotes get a backslash in front, so a"b is
// written as "a\"b" and reads back unchanged.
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

// Turns REGEDIT4 value data into a string, a number or a kept literal; empty data, or data that
// fits none of these, gives nothing.
std::optional<RegistryValue> ReadData(std::string_view data) {
    if (!data.empty() && data.front() == '"') {
        std::string text(data);
        std::size_t pos = 0;
        auto value = ReadQuoted(text, pos);
        // Anything but blanks after the closing quote makes the whole data unreadable, rather than
        // cutting it off.
        if (!value || text.find_first_not_of(" \t", pos) != std::string::npos) {
            return std::nullopt;
        }
        return RegistryValue::String(*value);
    }
    if (data.rfind("dword:", 0) == 0) {
        std::string digits(data.substr(6));
        // One to eight hex digits, so the value always fits 32 bits and stoul sees only valid
        // digits: "dword:ff" reads as 255, while nine digits or a sign are refused.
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
        // kind is the text between "hex" and the colon: empty for "hex:01", "(2)" for "hex(2):00".
        // Without a colon it is empty, and the check below fails anyway.
        std::string_view kind = data.substr(3, colon == std::string_view::npos ? 0 : colon - 3);
        // The type in hex: one or two digits as a rule, eight for Wine's own types (ffff0007).
        bool knownKind =
            kind.empty() ||
            (kind.size() >= 3 && kind.size() <= 10 && kind.front() == '(' && kind.back() == ')' &&
             kind.substr(1, kind.size() - 2).find_first_not_of("0123456789abcdefABCDEF") ==
                 std::string_view::npos);
        std::string_view bytes =
            colon == std::string_view::npos ? std::string_view() : data.substr(colon + 1);
        // The bytes are only checked for allowed characters, not for pairing, so a literal such as
        // "hex:1,234" is kept as written too.
        if (colon != std::string_view::npos && knownKind &&
            bytes.find_first_not_of("0123456789abcdefABCDEF, \t") == std::string_view::npos) {
            return RegistryValue::OtherType(std::string(data));
        }
    }
    return std::nullopt;
}

// Numbers are written as eight lower-case hex digits (255 gives "dword:000000ff"); other types go
// out as the literal they were read as.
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

// The exact first line that marks Wine's format; Parse compares it after the line's leading blanks
// are removed.
constexpr std::string_view kWineHeader = "WINE REGISTRY Version 2";

// Wine writes no blanks or carriage returns at a line's end; kept lines are written without.
std::string WithoutTrailingBlanks(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// Wine's value data: strings with its escapes; "str(2):" and "str(7):" strings (expandable and
// multiple) are kept as written, like the hex types.
std::optional<RegistryValue> ReadWineData(std::string_view data) {
    // start is 5 after str:", 1 after a bare quote, and 0 when the data is not a plain string.
    std::size_t start = data.rfind("str:\"", 0) == 0 ? 5 : data.rfind('"', 0) == 0 ? 1 : 0;
    if (start != 0) {
        std::size_t pos = start;
        auto text = ReadWineText(data, pos, '"');
        // The text must be followed by nothing but blanks, or the data is refused.
        if (!text || data.find_first_not_of(" \t", pos) != std::string_view::npos) {
            return std::nullopt;
        }
        return RegistryValue::String(*text);
    }
    // For str(N):"..." the text is only checked to read to its closing quote with nothing after
    // it; the whole literal is kept, so it is written back byte for byte.
    if (data.rfind("str(", 0) == 0) {
        auto open = data.find(":\"");
        std::size_t pos = open == std::string_view::npos ? data.size() : open + 2;
        if (open == std::string_view::npos || !ReadWineText(data, pos, '"') ||
            data.find_first_not_of(" \t", pos) != std::string_view::npos) {
            return std::nullopt;
        }
        return RegistryValue::OtherType(std::string(data));
    }
    // dword and hex data are read as in REGEDIT4.
    return ReadData(data);
}

// Hex data as Wine writes it: after the type, the bytes with commas, going on to the next
// line (a backslash, then two blanks) once the line passes 76 characters. `used` is the length
// of the line before the data.
std::string WriteWineHex(std::string_view literal, std::size_t used) {
    std::size_t colon = literal.find(':');
    std::string out(literal.substr(0, colon + 1));
    std::string digits;
    std::string_view bytes = literal.substr(colon + 1);
    // Each byte must be two hex digits followed by a comma, or the last two characters of the
    // data. Blanks, a single digit or a trailing comma (the last clause) send the literal out
    // unchanged. An empty byte list leaves just the prefix, e.g. "hex:".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Only whole bytes with a comma between them are laid out again; anything else is
        // written as it was read.
        bool wholeByte = i + 2 <= bytes.size() && (i + 2 == bytes.size() || bytes[i + 2] == ',') &&
                         std::isxdigit(static_cast<unsigned char>(bytes[i])) != 0 &&
                         std::isxdigit(static_cast<unsigned char>(bytes[i + 1])) != 0 &&
                         !(i + 2 < bytes.size() && i + 3 == bytes.size());
        if (!wholeByte) {
            return std::string(literal);
        }
        digits += bytes.substr(i, 2);
    }
    // count is the column so far; after a byte's comma the line breaks once it passes 76. Example:
    // after "a"= (used 4) and "hex:" count starts at 8, so the first line holds 23 bytes (8 + 23×3
    // = 77), and each later line, starting at column 2, holds 25 (2 + 25×3 = 77). The last byte
    // has no comma, so no break follows it.
    std::size_t count = used + out.size();
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        out += digits.substr(i, 2);
        count += 2;
        if (i + 2 < digits.size()) {
            out += ',';
            if (++count > 76) {
                out += "\\\n  ";
                count = 2;
            }
        }
    }
    return out;
}

// Strings go out through WriteWineText and hex types are laid out again by WriteWineHex; numbers
// and str(N) literals go through WriteData, which writes such a literal unchanged.
std::string WriteWineData(const RegistryValue& value, std::size_t used) {
    if (value.IsString()) {
        return "\"" + WriteWineText(value.Text(), "\"\"") + "\"";
    }
    if (!value.IsNumber() && value.OtherLiteral().rfind("hex", 0) == 0) {
        return WriteWineHex(value.OtherLiteral(), used);
    }
    return WriteData(value);
}

// "#time=" and the time as Windows counts it: 100 ns steps since 1601, in hex.
std::string WineTimeNote(std::int64_t unixSeconds) {
    // Example: unixSeconds 0 gives 116444736000000000 ticks, 0x019DB1DED53E8000, written as
    // "#time=19db1ded53e8000": the high half without leading zeros, the low half padded to eight
    // digits.
    constexpr std::uint64_t kSecondsFrom1601To1970 = 11644473600ULL;
    std::uint64_t ticks =
        (static_cast<std::uint64_t>(unixSeconds) + kSecondsFrom1601To1970) * 10000000ULL;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#time=%x%08x", static_cast<unsigned>(ticks >> 32),
                  static_cast<unsigned>(ticks & 0xFFFFFFFFu));
    return buffer;
}

} // namespace

// Leading separators are never copied because out is still empty when they come, runs collapse to
// one, and a final one is dropped; a path made only of backslashes becomes the empty path, the
// root itself.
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

// Lower-cases byte by byte with std::tolower; every index, of key paths and of value names, is
// keyed by this form.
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
    bool inPreamble = true;
    Key* current = nullptr;
    for (auto& [number, rawLine] : lines) {
        auto first = rawLine.find_first_not_of(" \t");
        std::string line = first == std::string::npos ? "" : rawLine.substr(first);
        // Blank and ";" lines before the first other line are skipped, and that line decides the
        // format. A first line that is neither header is reported and then read as an ordinary
        // REGEDIT4 line, since format_ stays Regedit4.
        if (!headerSeen) {
            if (line.empty() || line.front() == ';') {
                continue;
            }
            headerSeen = true;
            if (line == kWineHeader) {
                hive.format_ = Format::Wine;
                continue;
            }
            if (line == "REGEDIT4") {
                continue;
            }
            problems.push_back({number, "the file does not start with \"REGEDIT4\""});
        }
        // In Wine's format, blank, ";" and "#" lines up to the first other line are kept as the
        // preamble; after that every line goes to ParseWineLine.
        if (hive.format_ == Format::Wine) {
            line = WithoutTrailingBlanks(line);
            if (inPreamble && (line.empty() || line.front() == ';' || line.front() == '#')) {
                hive.preamble_.push_back(line); // Wine's own notes above the first key
                continue;
            }
            inPreamble = false;
            hive.ParseWineLine(number, line, current, problems);
        } else if (!line.empty() && line.front() != ';') {
            hive.ParseRegedit4Line(number, line, current, problems);
        }
    }
    while (!hive.preamble_.empty() && hive.preamble_.back().empty()) {
        hive.preamble_.pop_back(); // the blank line before each key is written with the key
    }
    // CreateKey and SetIn mark what they touch as changed; clearing the marks means only edits
    // made after parsing earn a new time stamp when written.
    for (Key& key : hive.keys_) {
        key.changed = false;
    }
    return hive;
}

void RegistryHive::ParseRegedit4Line(int number, const std::string& line, Key*& current,
                                     std::vector<Problem>& problems) {
    if (line.front() == '[') {
        // current is cleared first, so the values under a rejected key line are reported as
        // outside a key instead of landing in the key before it.
        current = nullptr;
        auto close = line.find(']');
        if (close == std::string::npos ||
            line.find_first_not_of(" \t", close + 1) != std::string::npos) {
            problems.push_back({number, "a key line must be [ROOT\\path]"});
            return;
        }
        // The root is the part before the first backslash and is matched without regard to case; a
        // line naming only the root gives the root key, with an empty path.
        std::string full = line.substr(1, close - 1);
        auto separator = full.find('\\');
        std::string root = full.substr(0, separator);
        if (!vb::EqualsIgnoringCase(root, rootName_)) {
            problems.push_back({number, "key outside " + rootName_ + ": " + full});
            return;
        }
        std::string path =
            separator == std::string::npos ? "" : NormaliseKeyPath(full.substr(separator));
        CreateKey(path);
        current = FindKey(path); // found again: creating a key may move the others
        return;
    }
    ParseValueLine(number, line, current, problems);
}

void RegistryHive::ParseWineLine(int number, const std::string& line, Key*& current,
                                 std::vector<Problem>& problems) {
    if (line.empty() || line.front() == ';') {
        return;
    }
    if (line.front() == '#') {
        // A "#" line that follows a rejected key line has no key and is dropped.
        if (current != nullptr) {
            current->notes.push_back(line); // "#time=...", "#class=...", "#link"
        }
        return;
    }
    if (line.front() == '[') {
        current = nullptr;
        std::size_t pos = 1;
        // The path is read with ReadWineText up to "]", with no root name in front; everything
        // after it becomes the key's stamp, kept verbatim so an unchanged key is written back as
        // read.
        auto path = ReadWineText(line, pos, ']');
        if (!path) {
            problems.push_back({number, "a key line must be [path] and its time"});
            return;
        }
        std::string normalised = NormaliseKeyPath(*path);
        CreateKey(normalised);
        current = FindKey(normalised);
        current->stamp = line.substr(pos); // the line has no trailing blanks
        return;
    }
    ParseValueLine(number, line, current, problems);
}

void RegistryHive::ParseValueLine(int number, const std::string& line, Key* current,
                                  std::vector<Problem>& problems) {
    bool wine = format_ == Format::Wine;
    std::string name;
    std::size_t pos = 0;
    // A quoted name is read with each format's own escapes; "@" stands for the default value,
    // stored under the empty name.
    if (line.front() == '"') {
        std::optional<std::string> quoted;
        if (wine) {
            pos = 1;
            quoted = ReadWineText(line, pos, '"');
        } else {
            quoted = ReadQuoted(line, pos);
        }
        if (!quoted) {
            problems.push_back({number, "unterminated value name"});
            return;
        }
        name = *quoted;
    } else if (line.front() == '@') {
        pos = 1;
    } else {
        problems.push_back({number, "not a key, value or comment: " + line});
        return;
    }
    auto equals = line.find_first_not_of(" \t", pos);
    if (equals == std::string::npos || line[equals] != '=') {
        problems.push_back({number, "expected \"=\" after the value name"});
        return;
    }
    auto dataStart = line.find_first_not_of(" \t", equals + 1);
    std::string_view data = dataStart == std::string::npos
                                ? std::string_view()
                                : std::string_view(line).substr(dataStart);
    // Empty data, as in "a"= with nothing after it, fails to parse and is reported like any other
    // unreadable data.
    auto value = wine ? ReadWineData(data) : ReadData(data);
    if (!value) {
        problems.push_back({number, "value data not understood: " + line});
        return;
    }
    // Data is checked before the key, so an unreadable value outside a key is reported as
    // unreadable data.
    if (current == nullptr) {
        problems.push_back({number, "value outside a key"});
        return;
    }
    // Values are added in file order; a repeated name, in any case, replaces the earlier value but
    // keeps the first spelling.
    SetIn(*current, name, std::move(*value));
}

std::string RegistryHive::Serialize(std::int64_t nowUnixSeconds) const {
    if (format_ == Format::Wine) {
        return SerializeWine(nowUnixSeconds);
    }
    // REGEDIT4 text is rebuilt from keys and values alone. Each key comes after a blank line as
    // [root\path], or [root] for the root key, and "@" stands for the empty name.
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

std::string RegistryHive::SerializeWine(std::int64_t nowUnixSeconds) const {
    std::ostringstream out;
    out << kWineHeader << "\n";
    for (const std::string& line : preamble_) {
        out << line << "\n";
    }
    // Unchanged keys get back their stamp and notes exactly. A changed key gets the new time
    // twice, as seconds after the path and as a "#time=" note, and its old "#time=" notes are left
    // out so it carries only one.
    for (const auto& key : keys_) {
        out << "\n[" << WriteWineText(key.path, "[]") << "]";
        if (key.changed) {
            // A key the module changed carries the time of the change, as Wine's own would.
            out << " " << nowUnixSeconds << "\n" << WineTimeNote(nowUnixSeconds) << "\n";
        } else {
            out << key.stamp << "\n";
        }
        for (const std::string& note : key.notes) {
            if (!(key.changed && note.rfind("#time=", 0) == 0)) {
                out << note << "\n";
            }
        }
        for (const auto& entry : key.entries) {
            std::string name =
                (entry.name.empty() ? "@" : "\"" + WriteWineText(entry.name, "\"\"") + "\"") + "=";
            // The name part's length is passed on, so hex wrapping counts columns from the start
            // of the line.
            out << name << WriteWineData(entry.value, name.size()) << "\n";
        }
    }
    return out.str();
}

// The path is normalised and folded, so "\Software\A" and "software\a" find the same key. The
// pointer is good only until the next CreateKey, whose push_back may move keys_.
RegistryHive::Key* RegistryHive::FindKey(std::string_view keyPath) {
    auto found = keyByPath_.find(Folded(NormaliseKeyPath(keyPath)));
    return found == keyByPath_.end() ? nullptr : &keys_[found->second];
}

const RegistryHive::Key* RegistryHive::FindKey(std::string_view keyPath) const {
    // Reuses the non-const lookup, which changes nothing.
    return const_cast<RegistryHive*>(this)->FindKey(keyPath);
}

// Unlike FindKey, this is also true for the empty path (the root) and for a path that only lies
// above a created key: after CreateKey("A\B"), HasKey("a") is true, though Find finds no values
// there.
bool RegistryHive::HasKey(std::string_view keyPath) const {
    std::string wanted = NormaliseKeyPath(keyPath);
    return wanted.empty() || knownPaths_.count(Folded(wanted)) != 0;
}

void RegistryHive::CreateKey(std::string_view keyPath) {
    std::string path = NormaliseKeyPath(keyPath);
    std::string folded = Folded(path);
    // A path already present, in any case, is left alone, keeping its first spelling and its
    // change mark.
    if (keyByPath_.count(folded) != 0) {
        return;
    }
    // The index is taken before push_back, so it names the new key's slot.
    keyByPath_.emplace(folded, keys_.size());
    keys_.push_back({path, {}, {}, {}, {}, true});
    // The key and every key above it now exist as far as HasKey is concerned.
    for (std::size_t end = folded.size(); end != std::string::npos && end > 0;
         end = folded.rfind('\\', end - 1)) {
        if (!knownPaths_.insert(folded.substr(0, end)).second) {
            break;
        }
    }
}

// Only a key created with CreateKey holds values. The name is matched folded, and the empty name
// is the default value; the pointer is good until that key's values next change.
const RegistryValue* RegistryHive::Find(std::string_view keyPath, std::string_view name) const {
    const Key* key = FindKey(keyPath);
    if (key == nullptr) {
        return nullptr;
    }
    auto found = key->entryByName.find(Folded(name));
    return found == key->entryByName.end() ? nullptr : &key->entries[found->second].value;
}

void RegistryHive::Set(std::string_view keyPath, std::string_view name, RegistryValue value) {
    // Nothing happens when the key does not exist.
    if (Key* key = FindKey(keyPath)) {
        SetIn(*key, name, std::move(value));
    }
}

void RegistryHive::SetIn(Key& key, std::string_view name, RegistryValue value) {
    // The key is marked changed even when the new value equals the old one.
    key.changed = true;
    auto [found, added] = key.entryByName.emplace(Folded(name), key.entries.size());
    if (added) {
        key.entries.push_back({std::string(name), std::move(value)});
    } else {
        key.entries[found->second].value = std::move(value);
    }
}

} // namespace brook
