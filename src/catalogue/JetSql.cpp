/*
 * Rewrites Jet query text for SQLite in one left-to-right pass. Bracketed names and text literals
 * are copied whole, and literals are marked to compare without case. Calls to Left, Ucase and Val
 * become their SQLite forms, with their arguments translated recursively. EndOfLiteral,
 * MatchingParenthesis and SplitArguments find the bounds of literals, calls and arguments,
 * skipping quoted text so that apostrophes, commas or parentheses inside a literal do not count.
 * All other characters are copied one by one.
 */
#include "catalogue/JetSql.h"

#include "vb/VbText.h"

#include <cctype>
#include <vector>

namespace brook {
namespace {

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Index of the apostrophe that closes the text literal opened at open; a doubled apostrophe
// stands for one inside the literal.
std::size_t EndOfLiteral(std::string_view text, std::size_t open) {
    std::size_t i = open + 1;
    while (i < text.size()) {
        if (text[i] == '\'') {
            // In 'It''s' the doubled apostrophe is stepped over, so a scan from the opening quote
            // returns the final one.
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                i += 2;
                continue;
            }
            return i;
        }
        ++i;
    }
    return text.size() - 1;
}

// Index just past the closing parenthesis matching the one at open; quotes are skipped.
std::size_t MatchingParenthesis(std::string_view text, std::size_t open) {
    int depth = 0;
    // Depth starts at 0 and the parenthesis at open raises it to 1, so in Left(a(1), 2) the match
    // is the last parenthesis.
    for (std::size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'') {
            i = EndOfLiteral(text, i);
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

std::vector<std::string_view> SplitArguments(std::string_view inside) {
    std::vector<std::string_view> arguments;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        char c = inside[i];
        if (c == '\'') {
            i = EndOfLiteral(inside, i);
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            // Only commas at depth 0 split, so Left(Mid(a, 2), 3) gives the two arguments Mid(a,
            // 2) and 3.
            arguments.push_back(inside.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is always kept, so an empty inside gives one empty argument.
    arguments.push_back(inside.substr(start));
    return arguments;
}

std::string Translate(std::string_view jet) {
    std::string out;
    std::size_t i = 0;
    while (i < jet.size()) {
        char c = jet[i];
        if (c == '[') {
            // Brackets stay: SQLite reads a bracketed name only as a column, so a missing
            // column is an error rather than a text constant that matches no row.
            auto close = jet.find(']', i);
            out += '[';
            out += jet.substr(i + 1, close - i - 1);
            out += ']';
            i = close == std::string_view::npos ? jet.size() : close + 1;
            continue;
        }
        if (c == '\'') {
            std::size_t end = EndOfLiteral(jet, i) + 1;
            out += jet.substr(i, end - i);
            // For example, 'Borate' becomes 'Borate' COLLATE NOCASE.
            out += " COLLATE NOCASE";
            i = end;
            continue;
        }
        // Only the start of a word is examined, and the whole word is consumed, so a name such as
        // LEFTPAD stays one word and is not a call.
        if (IsWordCharacter(c) && (i == 0 || !IsWordCharacter(jet[i - 1]))) {
            std::size_t end = i;
            while (end < jet.size() && IsWordCharacter(jet[end])) {
                ++end;
            }
            std::string word(jet.substr(i, end - i));
            std::size_t open = end;
            // Spaces between the name and the parenthesis still make it a call.
            while (open < jet.size() && jet[open] == ' ') {
                ++open;
            }
            bool call = open < jet.size() && jet[open] == '(';
            std::string name = vb::UCase(word);
            // Names are compared in upper case, so left, Left and LEFT all match.
            if (call && (name == "LEFT" || name == "UCASE" || name == "VAL")) {
                std::size_t close = MatchingParenthesis(jet, open);
                // close points just past the closing parenthesis, so the inside excludes both
                // parentheses.
                std::string_view inside = jet.substr(open + 1, close - open - 2);
                auto arguments = SplitArguments(inside);
                if (name == "LEFT" && arguments.size() == 2) {
                    // For example, Left(STRIP, 3) becomes substr(STRIP, 1, 3), with each argument
                    // keeping its own spacing.
                    out += "substr(" + Translate(arguments[0]) + ", 1, " + Translate(arguments[1]) +
                           ")";
                } else if (name == "UCASE") {
                    out += "upper(" + Translate(inside) + ")";
                } else if (name == "VAL") {
                    out += "jet_val(" + Translate(inside) + ")";
                } else {
                    // Reached only by a Left with other than two arguments, which keeps its name
                    // as written.
                    out += word + "(" + Translate(inside) + ")";
                }
                i = close;
                continue;
            }
            out += word;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

std::string TranslateJetQuery(std::string_view jet) {
    return Translate(jet);
}

} // namespace brook
