#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;

namespace brook {

// The module's own message box (frmMsgBox): light blue, the message, an optional standard icon
// with its sound, a row of buttons laid out as MsgBoxLayout says, and an optional "Don't ask me
// again" box. Result() is the 1-based button pressed, 0 when the window was closed otherwise.
class MsgBoxView : public QDialog {
    Q_OBJECT
public:
    MsgBoxView(const MsgBoxRequest& request, const QString& applicationTitle,
               QWidget* parent = nullptr);

    std::int32_t Result() const { return clicked_; }
    bool DontAsk() const { return dontAsk_; }
    // The default button after clamping (the caller's variable takes it).
    std::int32_t DefaultButton() const { return defaultButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::int32_t clicked_ = 0;
    bool dontAsk_ = false;
    std::int32_t defaultButton_ = 1;
    std::int32_t icon_ = 0;
    std::vector<QPushButton*> buttons_;
    QCheckBox* dontAskBox_ = nullptr;
};

} // namespace brook
