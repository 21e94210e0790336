#pragma once

#include "app/OperatorInterface.h"

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brook::test {

// Answers the module's questions from a script, in order. A question the script does not
// expect fails the test and stops the scenario (it throws UnexpectedQuestion).
class ScriptedOperator : public OperatorInterface {
public:
    struct UnexpectedQuestion : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    ScriptedOperator& ExpectMessage(std::string text);
    ScriptedOperator& AnswerYesNo(std::string text, bool yes);
    ScriptedOperator& AnswerInput(std::string prompt, std::optional<std::string> answer);
    ScriptedOperator& AnswerMsg(std::string prompt, std::int32_t button);
    ScriptedOperator& AnswerPassword(std::string answer);
    // What the person does in the launcher before it closes (click buttons, close it).
    ScriptedOperator& InLauncher(std::function<void(frmRegister&)> actions);
    // The approved-strips window is loaded, then the actions run (EXIT, close box ...).
    ScriptedOperator& InApprovedStrips(std::function<void(Teststrips&)> actions = {});
    ScriptedOperator& InStripSelection(std::function<void(Form5&)> actions);
    // The main window opens; the actions run in it (its load, buttons ...), if any.
    ScriptedOperator& ExpectMainWindow(std::function<void(ScanWindow&)> actions = {});
    // The scanner choice: the 0-based line, or nothing to cancel.
    ScriptedOperator& ChooseScanner(std::optional<std::size_t> line);
    ScriptedOperator& ExpectDevelopmentTimer();

    bool ScriptDone() const { return script_.empty(); }
    // Every request of the module, in order, as "Kind: text".
    const std::vector<std::string>& Transcript() const { return transcript_; }
    const std::vector<PasswordPromptRequest>& PasswordRequests() const { return passwordRequests_; }
    const std::vector<MsgBoxRequest>& MsgRequests() const { return msgRequests_; }

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultAnswer) override;
    std::int32_t Msg(const MsgBoxRequest& request) override;
    std::string PasswordPrompt(const PasswordPromptRequest& request) override;
    void ShowLauncher(frmRegister& launcher) override;
    void ShowApprovedStrips(Teststrips& window) override;
    void ShowStripSelection(Form5& window) override;
    void ShowDevelopmentTimer(const DevelopmentTimerRequest& request) override;
    void ShowMainWindow(ScanWindow& window) override;
    std::optional<std::size_t> ChooseScanner(const std::vector<std::string>& scanners) override;
    // Every list of scanners offered, in order.
    const std::vector<std::vector<std::string>>& ScannerLists() const { return scannerLists_; }

private:
    enum class Kind {
        Message,
        YesNo,
        Input,
        Msg,
        Password,
        Launcher,
        ApprovedStrips,
        StripSelection,
        DevelopmentTimer,
        MainWindow,
        ScannerChoice
    };
    struct Step {
        Kind kind;
        std::string text;
        bool yes = false;
        std::optional<std::string> answer;
        std::int32_t button = 0;
        std::function<void(frmRegister&)> launcherActions;
        std::function<void(Teststrips&)> approvedStripsActions;
        std::function<void(Form5&)> stripSelectionActions;
        std::function<void(ScanWindow&)> mainWindowActions;
        std::optional<std::size_t> scannerLine;
    };
    Step Next(Kind kind, std::string_view text);

    std::deque<Step> script_;
    std::vector<std::string> transcript_;
    std::vector<PasswordPromptRequest> passwordRequests_;
    std::vector<std::vector<std::string>> scannerLists_;
    std::vector<MsgBoxRequest> msgRequests_;
    std::vector<DevelopmentTimerRequest> timerRequests_;

public:
    const std::vector<DevelopmentTimerRequest>& TimerRequests() const { return timerRequests_; }
};

} // namespace brook::test
