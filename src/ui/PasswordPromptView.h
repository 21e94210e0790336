#pragma once

#include "platform/Dialogs.h"

#include <QInputDialog>

namespace brook {

// The password prompt: the platform's input box in the caller's colours and font, centred on
// the screen where the caller asks (-1), and every typed character shown as the mask.
class PasswordPromptView : public QInputDialog {
    Q_OBJECT
public:
    PasswordPromptView(const PasswordPromptRequest& request, const QString& applicationTitle,
                       QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    float xPos_;
    float yPos_;
};

} // namespace brook
