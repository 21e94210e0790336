/*
 * Declares the Qt implementation of OperatorInterface. It keeps references to the file system and
 * clock it is constructed with, so both must outlive it.
 */
#pragma once

#include "app/OperatorInterface.h"

namespace brook {

class Clock;
class FileSystem;

// The operator interface with Qt's dialogs and the module's own windows.
class QtOperator : public OperatorInterface {
public:
    // The clock times the strip development timer.
    QtOperator(const FileSystem& files, Clock& clock);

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
    // This is handed only to the launcher view.
    const FileSystem& files_;
    // This is lent to each development timer that ShowDevelopmentTimer creates.
    Clock& clock_;
};

} // namespace brook
