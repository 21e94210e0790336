#pragma once

#include <QDialog>

namespace brook {

class Teststrips;

// The approved-strips window: the grid of the model's rows and an EXIT button.
class ApprovedStripsView : public QDialog {
    Q_OBJECT
public:
    explicit ApprovedStripsView(Teststrips& model, QWidget* parent = nullptr);

protected:
    // Escape and the close box: the model learns the window was left.
    void reject() override;

private:
    Teststrips& model_;
};

} // namespace brook
