#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brook {

class Form5;
class Teststrips;
class frmRegister;

// The module's own message box: the arguments of one call.
struct MsgBoxRequest {
    std::string promt;
    std::int32_t buttons = 0;
    std::string title;
    std::int32_t msgIcon = 0;
    std::int32_t defaultBtn = 1;
    bool showDontAsk = false;
};

// The masked password prompt: the arguments of one call.
struct PasswordPromptRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
    float xPos = -1;
    float yPos = -1;
    std::int32_t textColor = -1;
    std::int32_t backColor = -1;
    std::string fontName;
    int fontSize = 0;
    std::string maskChar;
};

// What the strip development timer shows and times.
struct DevelopmentTimerRequest {
    std::string stripName;
    std::int16_t delaySeconds = 0;
    std::int16_t sanitizer = 0;
    std::int16_t scannerModel = 0;
};

// Everything that asks or tells the person at the screen, and the module's modal windows.
// The Qt implementation shows real windows; tests answer from a script.
class OperatorInterface {
public:
    virtual ~OperatorInterface() = default;

    // The platform's message box with an OK button.
    virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
    // The platform's Yes/No message box; true for Yes.
    virtual bool AskYesNo(std::string_view text, std::string_view title) = 0;
    // The platform's input box; nothing when cancelled.
    virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultAnswer) = 0;
    // The module's own message box; the 1-based button pressed, 0 when closed otherwise.
    virtual std::int32_t Msg(const MsgBoxRequest& request) = 0;
    // The masked password prompt; empty when cancelled.
    virtual std::string PasswordPrompt(const PasswordPromptRequest& request) = 0;

    // Shows the launcher modally; returns when it has closed. The launcher's model is loaded.
    virtual void ShowLauncher(frmRegister& launcher) = 0;
    // Shows the approved-strips window modally; the window's load runs first.
    virtual void ShowApprovedStrips(Teststrips& window) = 0;
    // Shows the Strip Selection window modally; the model is loaded already.
    virtual void ShowStripSelection(Form5& window) = 0;
    // Shows the strip development timer modally; returns when the operator goes on to scan.
    virtual void ShowDevelopmentTimer(const DevelopmentTimerRequest& request) = 0;
    // Shows the main scan window modally; returns when it has closed.
    virtual void ShowMainWindow() = 0;
};

} // namespace brook
