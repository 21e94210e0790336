#pragma once

#include "app/OperatorInterface.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brook {

// The operator's answers taken from a file instead of windows, for unattended stations,
// demos and tests. One answer per line, in the order the questions come; blank lines and
// lines starting with "#" are passed over:
//   continue | calibrate | strips     the launcher's buttons (a password question follows
//                                     the last two)
//   yes | no                          a Yes/No question
//   ok                                a message (and EXIT of the approved-strips window)
//   input TEXT | cancel               an input box
//   button N                          the module's own message box
//   password TEXT | cancel            the password prompt
//   choose N | choose NAME | cancel   the Strip Selection window or the scanner choice (N
//                                     counts from 1)
//   scan                              the development timer: go on to scan
// Each question and the answer taken go to the log stream as one line. A question whose
// answer does not fit, or no answer left, throws Unanswered naming the question.
class AnswersOperator : public OperatorInterface {
public:
    struct Unanswered : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws Unanswered when the file cannot be read.
    AnswersOperator(const std::filesystem::path& file, std::ostream& log);
    // The answers themselves, as the file would hold them, for tests.
    AnswersOperator(const std::vector<std::string>& lines, std::ostream& log);

    bool AllAnswered() const { return next_ == answers_.size(); }

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultAnswer) override;
    std::int32_t Msg(const MsgBoxRequest& request) override;
    std::string PasswordPrompt(const PasswordPromptRequest& request) override;
    void ShowLauncher(frmRegister& launcher) override;
    void ShowApprovedStrips(Teststrips& window) override;
    void ShowStripSelection(Form5& window) override;
    std::optional<std::size_t> ChooseScanner(const std::vector<std::string>& scanners) override;
    void ShowDevelopmentTimer(const DevelopmentTimerRequest& request) override;
    // Runs the window's load (the test cycle runs inside it in automatic mode); when the load
    // returns, no one is there to work in the window, so it closes as CLOSE does.
    void ShowMainWindow(ScanWindow& window) override;

private:
    struct Answer {
        std::string word;
        std::string rest;
        int line = 0;
    };
    void Parse(const std::vector<std::string>& lines);
    // The next answer, which must be one of the words; logged with the question.
    Answer Take(std::string_view question, std::string_view text,
                std::initializer_list<std::string_view> words);
    [[noreturn]] void Refuse(std::string_view question, std::string_view text,
                             const std::string& why) const;

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::ostream& log_;
    std::string source_;
};

} // namespace brook
