/*
 * Splits a Windows-style command line into the program to run and its arguments, checking
 * candidate names against the given FileSystem. A program name in double quotes is taken up to the
 * next quote. An unquoted command line is cut into blank-separated words, and the longest leading
 * run of words that names a readable file wins. The words after the program are split again by
 * SplitWords, which honours quotes.
 */
#include "platform/CommandLineResolver.h"

namespace brook {
namespace {

// Blanks and tabs split words only outside quotes, and the quote characters themselves are
// dropped; for example, a "b c" "" gives a, b c and an empty word, because a quote alone starts a
// word.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) {
                words.push_back(current);
            }
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(current);
    }
    return words;
}

// The dot must come after the last separator, so dir.x\prog has no extension and prog.exe has one.
bool HasExtension(std::string_view name) {
    auto lastSeparator = name.find_last_of("\\/");
    auto dot = name.find_last_of('.');
    return dot != std::string_view::npos &&
           (lastSeparator == std::string_view::npos || dot > lastSeparator);
}

// ".exe" is tried only when the name has no extension, so app becomes app.exe but app.bat is never
// tried as app.bat.exe.
std::optional<std::string> ExistingProgram(const FileSystem& files, const std::string& name) {
    if (files.FileExists(name)) {
        return name;
    }
    if (!HasExtension(name) && files.FileExists(name + ".exe")) {
        return name + ".exe";
    }
    return std::nullopt;
}

} // namespace

std::optional<ResolvedCommand> ResolveCommandLine(const FileSystem& files,
                                                  std::string_view commandLine) {
    auto start = commandLine.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    commandLine.remove_prefix(start);
    // A quote with no closing quote makes the whole command line fail rather than run to the end.
    if (commandLine.front() == '"') {
        auto close = commandLine.find('"', 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        auto program = ExistingProgram(files, std::string(commandLine.substr(1, close - 1)));
        if (!program) {
            return std::nullopt;
        }
        return ResolvedCommand{*program, SplitWords(commandLine.substr(close + 1))};
    }
    // Plain blank-separated words: the name itself may contain blanks.
    std::vector<std::string> words;
    std::string_view rest = commandLine;
    // Quotes mean nothing here; they stay inside the words. A trailing run of blanks leaves rest
    // empty, so no empty last word is made.
    while (!rest.empty()) {
        auto end = rest.find_first_of(" \t");
        words.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end);
        auto next = rest.find_first_not_of(" \t");
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
    }
    // Candidates are joined with single spaces, longest first; for example, C:\Program Files\app
    // -x tries all three words, then C:\Program Files\app, which with app.exe present is the
    // program, leaving -x.
    for (std::size_t count = words.size(); count > 0; --count) {
        std::string candidate = words[0];
        for (std::size_t i = 1; i < count; ++i) {
            candidate += ' ' + words[i];
        }
        if (auto program = ExistingProgram(files, candidate)) {
            std::string remaining;
            for (std::size_t i = count; i < words.size(); ++i) {
                remaining += (i > count ? " " : "") + words[i];
            }
            return ResolvedCommand{*program, SplitWords(remaining)};
        }
    }
    return std::nullopt;
}

} // namespace brook
