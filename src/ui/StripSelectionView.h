#pragma once

#include <QDialog>

namespace brook {

class Form5;

// The Strip Selection window: the list of approved left strips with OK and Cancel.
class StripSelectionView : public QDialog {
    Q_OBJECT
public:
    explicit StripSelectionView(Form5& model, QWidget* parent = nullptr);

protected:
    // Escape and the close box: the model learns the window was left.
    void reject() override;

private:
    Form5& model_;
};

} // namespace brook
