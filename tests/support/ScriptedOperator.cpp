/*
 * Plays the person at the screen for tests. The builder methods queue Steps in a deque. Each
 * OperatorInterface call the module makes goes through Next, which logs "Kind: text", takes the
 * front step and checks its kind and text. A mismatch or an empty script records a gtest failure
 * and throws UnexpectedQuestion to end the scenario. Window calls run the step's actions on the
 * real window and, except for the main window, close it if it is still open, so the call returns.
 */
#include "support/ScriptedOperator.h"

#include "app/frmRegister.h"
#include "catalogue/Form5.h"
#include "catalogue/Teststrips.h"

#include <gtest/gtest.h>

namespace brook::test {
namespace {

// Indexed by the Kind value, so the names must stay in the enum's order.
const char* KindName(int kind) {
    static const char* const names[] = {
        "Message",          "YesNo",      "Input",          "Msg",
        "Password",         "Launcher",   "ApprovedStrips", "StripSelection",
        "DevelopmentTimer", "MainWindow", "ScannerChoice"};
    return names[kind];
}

} // namespace

// A message step always compares its text, even when the text is empty.
ScriptedOperator& ScriptedOperator::ExpectMessage(std::string text) {
    script_.push_back({Kind::Message, std::move(text)});
    return *this;
}

ScriptedOperator& ScriptedOperator::AnswerYesNo(std::string text, bool yes) {
    Step step{Kind::YesNo, std::move(text)};
    step.yes = yes;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::AnswerInput(std::string prompt,
                                                std::optional<std::string> answer) {
    Step step{Kind::Input, std::move(prompt)};
    step.answer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::AnswerMsg(std::string prompt, std::int32_t button) {
    Step step{Kind::Msg, std::move(prompt)};
    step.button = button;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::AnswerPassword(std::string answer) {
    // Empty text lets the step match any password prompt; the prompt's details are kept in
    // PasswordRequests.
    Step step{Kind::Password, ""};
    step.answer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::InLauncher(std::function<void(frmRegister&)> actions) {
    Step step{Kind::Launcher, ""};
    step.launcherActions = std::move(actions);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::InApprovedStrips(std::function<void(Teststrips&)> actions) {
    Step step{Kind::ApprovedStrips, ""};
    step.approvedStripsActions = std::move(actions);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::InStripSelection(std::function<void(Form5&)> actions) {
    Step step{Kind::StripSelection, ""};
    step.stripSelectionActions = std::move(actions);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectDevelopmentTimer() {
    script_.push_back({Kind::DevelopmentTimer, ""});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectMainWindow(std::function<void(ScanWindow&)> actions) {
    Step step{Kind::MainWindow, ""};
    step.mainWindowActions = std::move(actions);
    script_.push_back(std::move(step));
    return *this;
}

// std::nullopt answers the choice with a cancel.
ScriptedOperator& ScriptedOperator::ChooseScanner(std::optional<std::size_t> line) {
    Step step{Kind::ScannerChoice, ""};
    step.scannerLine = line;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedOperator::Step ScriptedOperator::Next(Kind kind, std::string_view text) {
    // The transcript entry is added before the check, so a failing request still appears in it.
    transcript_.push_back(std::string(KindName(static_cast<int>(kind))) + ": " + std::string(text));
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << " \"" << text
                      << "\": the script has ended";
        throw UnexpectedQuestion(std::string(text));
    }
    // The step is popped before the check, so after a mismatch that step is gone from the script.
    Step step = std::move(script_.front());
    script_.pop_front();
    // Empty step text matches any text except for messages. For example, AnswerYesNo("", true)
    // answers any yes/no question, but ExpectMessage("") matches only an empty message.
    bool textMatters = !step.text.empty() || kind == Kind::Message;
    if (step.kind != kind || (textMatters && step.text != text)) {
        ADD_FAILURE() << "expected " << KindName(static_cast<int>(step.kind)) << " \"" << step.text
                      << "\", got " << KindName(static_cast<int>(kind)) << " \"" << text << "\"";
        throw UnexpectedQuestion(std::string(text));
    }
    return step;
}

void ScriptedOperator::ShowMessage(std::string_view text, std::string_view) {
    Next(Kind::Message, text);
}

bool ScriptedOperator::AskYesNo(std::string_view text, std::string_view) {
    return Next(Kind::YesNo, text).yes;
}

std::optional<std::string> ScriptedOperator::InputBox(std::string_view prompt, std::string_view,
                                                      std::string_view) {
    return Next(Kind::Input, prompt).answer;
}

std::int32_t ScriptedOperator::Msg(const MsgBoxRequest& request) {
    // The request is stored before Next, so it is kept even when Next throws.
    msgRequests_.push_back(request);
    return Next(Kind::Msg, request.prompt).button;
}

std::string ScriptedOperator::PasswordPrompt(const PasswordPromptRequest& request) {
    passwordRequests_.push_back(request);
    // A step whose answer was never set gives an empty password.
    return Next(Kind::Password, "").answer.value_or("");
}

void ScriptedOperator::ShowLauncher(frmRegister& launcher) {
    Step step = Next(Kind::Launcher, "");
    if (step.launcherActions) {
        step.launcherActions(launcher);
    }
    // Closing a launcher the actions left open lets ShowLauncher return instead of leaving the
    // module waiting.
    if (!launcher.IsClosed()) {
        launcher.CloseBox();
    }
}

void ScriptedOperator::ShowApprovedStrips(Teststrips& window) {
    // Form_Load runs before the step is taken, so any question it asks must come earlier in the
    // script. A window that closes itself while loading still consumes the step but skips its
    // actions.
    window.Form_Load();
    Step step = Next(Kind::ApprovedStrips, "");
    if (!window.IsClosed() && step.approvedStripsActions) {
        step.approvedStripsActions(window);
    }
    if (!window.IsClosed()) {
        window.CloseBox();
    }
}

void ScriptedOperator::ShowStripSelection(Form5& window) {
    Step step = Next(Kind::StripSelection, "");
    if (step.stripSelectionActions) {
        step.stripSelectionActions(window);
    }
    if (!window.IsClosed()) {
        // A strip selection left open is ended through Cancel_Click, not through the close box.
        window.Cancel_Click();
    }
}

void ScriptedOperator::ShowDevelopmentTimer(const DevelopmentTimerRequest& request) {
    timerRequests_.push_back(request);
    Next(Kind::DevelopmentTimer, "");
}

void ScriptedOperator::ShowMainWindow(ScanWindow& window) {
    // Unlike the other windows, the main window is not closed here after its actions.
    Step step = Next(Kind::MainWindow, "");
    if (step.mainWindowActions) {
        step.mainWindowActions(window);
    }
}

std::optional<std::size_t>
ScriptedOperator::ChooseScanner(const std::vector<std::string>& scanners) {
    // Every offered list is kept, even when the answer cancels.
    scannerLists_.push_back(scanners);
    return Next(Kind::ScannerChoice, "").scannerLine;
}

} // namespace brook::test
