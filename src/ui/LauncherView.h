#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brook {

class FileSystem;
class frmRegister;

// The launcher window: shows the launcher model and forwards clicks to its handlers.
class LauncherView : public QDialog {
    Q_OBJECT
public:
    LauncherView(frmRegister& model, const FileSystem& files, QWidget* parent = nullptr);

protected:
    // Escape and the close box: the model learns the window was left.
    void reject() override;

private:
    void Refresh();
    void AfterClick();

    frmRegister& model_;
    const FileSystem& files_;
    QLabel* logo_;
    QLabel* contact_;
    QLabel* sanitizerCaption_;
    QLineEdit* sanitizer_;
    QPushButton* start_;
    QPushButton* continue_;
    QPushButton* calibrate_;
    QPushButton* stripsUsed_;
};

} // namespace brook
