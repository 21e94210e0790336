#pragma once

#include "platform/OperatorInterface.h"

#include <ostream>

namespace brook {

// The operator interface for runs without a person at the screen (command-line tools):
// messages go to a stream, Yes/No questions get a fixed answer, input boxes their default,
// and no window opens.
class BatchOperator : public OperatorInterface {
public:
    BatchOperator(std::ostream& messages, bool answerYes);

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultAnswer) override;
    std::int32_t Msg(const MsgBoxRequest& request) override;
    std::string PasswordPrompt(const PasswordPromptRequest& request) override;
    void ShowLauncher(frmRegister& launcher) override;
    void ShowApprovedStrips(Teststrips& window) override;
    void ShowStripSelection(Form5& window) override;
    void ShowMainWindow() override;

private:
    std::ostream& messages_;
    bool answerYes_;
};

} // namespace brook
