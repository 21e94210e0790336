/*
 * Replays operator answers, parsed from a file or from a list of lines, in order against the
 * questions the module asks. Parse turns each line that is neither blank nor a comment into a
 * lower-cased word plus the rest of the line. Take hands the answers out one at a time through
 * next_, checks each against the words the question accepts, and logs the question with its
 * answer. Refuse throws Unanswered when no answer is left or the answer does not fit. The window
 * methods turn each answer into the window's own clicks.
 */
#include "app/AnswersOperator.h"

#include "app/frmRegister.h"
#include "catalogue/Form5.h"
#include "catalogue/Teststrips.h"
#include "session/ScanWindow.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <fstream>

namespace brook {
namespace {

// Control characters shown as "?", so a question never disturbs the terminal it goes to.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Carriage returns are dropped and line feeds are shown as "|", so "A\r\nB\tC" prints as
        // "A|B?C" and each question stays on one log line.
        if (c == '\r') {
            continue;
        }
        out += (c == '\n') ? '|' : (static_cast<unsigned char>(c) < 32 ? '?' : c);
    }
    return out;
}

} // namespace

AnswersOperator::AnswersOperator(const std::filesystem::path& file, std::ostream& log)
    : log_(log)
    , source_(file.string()) {
    std::ifstream in(file);
    if (!in) {
        throw Unanswered("the answers file " + source_ + " cannot be read");
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    Parse(lines);
}

AnswersOperator::AnswersOperator(const std::vector<std::string>& lines, std::ostream& log)
    : log_(log)
    , source_("the answers") {
    Parse(lines);
}

void AnswersOperator::Parse(const std::vector<std::string>& lines) {
    // The count includes blank and comment lines, so the line number named in a refusal is the
    // line's place in the file.
    int number = 0;
    for (std::string line : lines) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string trimmed = vb::Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        auto blank = trimmed.find(' ');
        Answer answer;
        answer.word = vb::LCase(trimmed.substr(0, blank));
        // Only the word is lower-cased, so "  Input  Pool 3 " gives the word "input" and the rest
        // "Pool 3", with its case kept.
        answer.rest = blank == std::string::npos ? "" : vb::Trim(trimmed.substr(blank + 1));
        answer.line = number;
        answers_.push_back(std::move(answer));
    }
}

void AnswersOperator::Refuse(std::string_view question, std::string_view text,
                             const std::string& why) const {
    throw Unanswered(why + " for the question " + std::string(question) + " \"" + Printable(text) +
                     "\"");
}

AnswersOperator::Answer AnswersOperator::Take(std::string_view question, std::string_view text,
                                              std::initializer_list<std::string_view> words) {
    // Refuse never returns, so nothing below reads past the end of answers_.
    if (next_ >= answers_.size()) {
        Refuse(question, text, "no answer is left in " + source_);
    }
    const Answer& answer = answers_[next_];
    bool fits = false;
    for (std::string_view word : words) {
        fits = fits || answer.word == word;
    }
    if (!fits) {
        std::string expected;
        for (std::string_view word : words) {
            expected += (expected.empty() ? "" : ", ") + std::string(word);
        }
        Refuse(question, text,
               "the answer \"" + answer.word + (answer.rest.empty() ? "" : " " + answer.rest) +
                   "\" (line " + std::to_string(answer.line) + " of " + source_ +
                   ") does not fit; it takes " + expected);
    }
    // The position moves on only for an answer that fits; a refused answer throws and leaves next_
    // unchanged.
    ++next_;
    log_ << "answers: " << question << " \"" << Printable(text) << "\" -> " << answer.word
         << (answer.rest.empty() || answer.word == "password" ? "" : " " + answer.rest) << '\n'
         << std::flush;
    return answer;
}

void AnswersOperator::ShowMessage(std::string_view text, std::string_view) {
    Take("message", text, {"ok"});
}

bool AnswersOperator::AskYesNo(std::string_view text, std::string_view) {
    return Take("yes/no", text, {"yes", "no"}).word == "yes";
}

std::optional<std::string> AnswersOperator::InputBox(std::string_view prompt, std::string_view,
                                                     std::string_view) {
    Answer answer = Take("input", prompt, {"input", "cancel"});
    if (answer.word == "cancel") {
        return std::nullopt;
    }
    return answer.rest;
}

std::int32_t AnswersOperator::Msg(const MsgBoxRequest& request) {
    Answer answer = Take("message box", request.prompt, {"button"});
    // "button 2" returns 2; text that is not a 16-bit number, or is negative, is refused.
    auto button = vb::ValInt16(answer.rest);
    if (!button || *button < 0) {
        Refuse("message box", request.prompt, "\"button " + answer.rest + "\" is no button");
    }
    return *button;
}

std::string AnswersOperator::PasswordPrompt(const PasswordPromptRequest& request) {
    Answer answer = Take("password", request.prompt, {"password", "cancel"});
    // "cancel" gives the empty string.
    return answer.word == "cancel" ? std::string() : answer.rest;
}

void AnswersOperator::ShowLauncher(frmRegister& launcher) {
    // Each answer clicks one launcher button, and the loop ends only once a click has closed the
    // launcher, so one launcher can take several answers, for example "calibrate" and then
    // "continue".
    while (!launcher.IsClosed()) {
        Answer answer = Take("launcher", launcher.caption, {"continue", "calibrate", "strips"});
        if (answer.word == "continue") {
            launcher.cmdTry_Click();
        } else if (answer.word == "calibrate") {
            launcher.Command2_Click();
        } else {
            launcher.Command3_Click();
        }
    }
}

void AnswersOperator::ShowApprovedStrips(Teststrips& window) {
    window.Form_Load();
    // The load may close the window by itself, and then no answer is taken for it.
    if (window.IsClosed()) {
        return;
    }
    Take("approved strips", window.caption, {"ok"});
    window.EXIT_Click();
}

void AnswersOperator::ShowStripSelection(Form5& window) {
    Answer answer = Take("strip selection", window.Label1, {"choose", "cancel"});
    if (answer.word == "cancel") {
        window.Cancel_Click();
        return;
    }
    auto number = vb::ParseNumber(answer.rest);
    // The first entry whose position counted from 1 equals the number, or whose text matches the
    // answer ignoring case, is clicked and confirmed; "choose 2" picks List1[1].
    for (std::size_t i = 0; i < window.List1.size(); ++i) {
        bool byNumber = number && *number == static_cast<double>(i + 1);
        if (byNumber || vb::EqualsIgnoringCase(window.List1[i], answer.rest)) {
            window.List1_Click(static_cast<int>(i));
            window.OK_Click();
            return;
        }
    }
    Refuse("strip selection", window.Label1, "\"" + answer.rest + "\" is not in the list");
}

std::optional<std::size_t>
AnswersOperator::ChooseScanner(const std::vector<std::string>& scanners) {
    // The scanner lines are joined with "; " into a single question text, used for the log and for
    // any refusal.
    std::string offered;
    for (const auto& line : scanners) {
        offered += (offered.empty() ? "" : "; ") + line;
    }
    Answer answer = Take("scanner", offered, {"choose", "cancel"});
    if (answer.word == "cancel") {
        return std::nullopt;
    }
    auto number = vb::ParseNumber(answer.rest);
    for (std::size_t i = 0; i < scanners.size(); ++i) {
        bool byNumber = number && *number == static_cast<double>(i + 1);
        // A name matches any scanner line that contains it, so part of a name is enough, and the
        // first such line wins.
        if (byNumber || vb::Contains(scanners[i], answer.rest)) {
            return i;
        }
    }
    Refuse("scanner", offered, "\"" + answer.rest + "\" is none of the scanners");
}

void AnswersOperator::ShowDevelopmentTimer(const DevelopmentTimerRequest& request) {
    // Only a "scan" answer is taken here; nothing else happens.
    Take("development timer", request.stripName, {"scan"});
}

void AnswersOperator::ShowMainWindow(ScanWindow& window) {
    window.Form_Load();
    window.Restore_Click();
}

} // namespace brook
