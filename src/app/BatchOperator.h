#pragma once

#include "app/OperatorInterface.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brook {

// The operator interface for runs without a person at the screen (command-line tools):
// messages go to a stream, Yes/No questions get a fixed answer, input boxes their default,
// and no window opens.
class BatchOperator : public OperatorInterface {
public:
    BatchOperator(std::ostream& messages, bool answerYes);

    // The strip the Strip Selection window confirms; nothing cancels it.
    void AnswerStripSelection(std::optional<std::string> name) {
        stripSelection_ = std::move(name);
    }
    // Messages name `from` as `to` (a tool's scratch file as the user's own file).
    void NameAs(std::string from, std::function<std::string()> to) {
        renamedFrom_ = std::move(from);
        renamedTo_ = std::move(to);
    }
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

private:
    std::ostream& messages_;
    bool answerYes_;
    std::string Said(std::string_view text) const;

    std::optional<std::string> stripSelection_;
    std::string renamedFrom_;
    std::function<std::string()> renamedTo_;
};

} // namespace brook
