#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brook {

// The module's own message box: the arguments of one call.
struct MsgBoxRequest {
    std::string prompt;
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

// The dialogs that ask or tell the person at the screen something and need no window of the
// module's: every step may use them. The module's windows are shown through interfaces of the
// layers that own their models (see app/OperatorInterface.h).
class Dialogs {
public:
    virtual ~Dialogs() = default;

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
};

} // namespace brook
