#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace brook {

class Form2;

// The strip development timer: three drawings of dipping and placing the strip, the strip
// line, the clock line and the instructions of the Form2 model, and its two buttons in one
// place. It follows the model while a timing runs (the timing processes events).
class DevelopmentTimerView : public QDialog {
    Q_OBJECT
public:
    explicit DevelopmentTimerView(Form2& model, QWidget* parent = nullptr);
    void Refresh();

protected:
    // Escape and the close box: the model learns the window was left.
    void reject() override;

private:
    void Click(int index);
    void PlaceAsDesigned();
    int Px(int twips) const;

    Form2& model_;
    QLabel* stripLine_;
    QLabel* clockLine_;
    QLabel* instructions_;
    QPushButton* start_;
    QPushButton* scan_;
};

} // namespace brook
