/*
 * Answers every operator question without a person present. Text goes to the messages stream,
 * Yes/No questions get the fixed answer, and no window opens, except that Strip Selection is
 * confirmed or cancelled as set by AnswerStripSelection. Said applies the renaming set by NameAs
 * to every message and Yes/No question it writes.
 */
#include "app/BatchOperator.h"

#include "catalogue/Form5.h"

namespace brook {

BatchOperator::BatchOperator(std::ostream& messages, bool answerYes)
    : messages_(messages)
    , answerYes_(answerYes) {}

std::string BatchOperator::Said(std::string_view text) const {
    std::string said(text);
    if (renamedFrom_.empty() || !renamedTo_) {
        return said;
    }
    // The new name is fetched once per message; the search resumes after the inserted text, so a
    // new name that contains the old one is not replaced again.
    std::string to = renamedTo_();
    for (std::size_t at = said.find(renamedFrom_); at != std::string::npos;
         at = said.find(renamedFrom_, at + to.size())) {
        said.replace(at, renamedFrom_.size(), to);
    }
    return said;
}

void BatchOperator::ShowMessage(std::string_view text, std::string_view) {
    messages_ << Said(text) << '\n';
}

bool BatchOperator::AskYesNo(std::string_view text, std::string_view) {
    messages_ << Said(text) << (answerYes_ ? " [Yes]" : " [No]") << '\n';
    return answerYes_;
}

std::optional<std::string> BatchOperator::InputBox(std::string_view, std::string_view,
                                                   std::string_view defaultAnswer) {
    return std::string(defaultAnswer);
}

std::int32_t BatchOperator::Msg(const MsgBoxRequest& request) {
    // The prompt is written without renaming, and 1 is returned whatever the prompt says.
    messages_ << request.prompt << '\n';
    return 1;
}

std::string BatchOperator::PasswordPrompt(const PasswordPromptRequest&) {
    return {};
}

void BatchOperator::ShowLauncher(frmRegister&) {}

void BatchOperator::ShowApprovedStrips(Teststrips&) {}

void BatchOperator::ShowStripSelection(Form5& window) {
    if (stripSelection_) {
        window.selection = *stripSelection_;
        window.OK_Click();
    } else {
        window.Cancel_Click();
    }
}

void BatchOperator::ShowDevelopmentTimer(const DevelopmentTimerRequest&) {}

void BatchOperator::ShowMainWindow(ScanWindow&) {}

std::optional<std::size_t> BatchOperator::ChooseScanner(const std::vector<std::string>&) {
    return std::nullopt;
}

} // namespace brook
