#pragma once

#include <QLineEdit>
#include <functional>

namespace brook {

// A text box of the main window's grid that tells its owner when it gains or loses the
// keyboard focus (the grid's cells change colour then, and one box opens a dialogue).
class GridCell : public QLineEdit {
    Q_OBJECT
public:
    using FocusHandler = std::function<void(Qt::FocusReason)>;

    using QLineEdit::QLineEdit;
    void OnFocusIn(FocusHandler handler) { focusIn_ = std::move(handler); }
    void OnFocusOut(FocusHandler handler) { focusOut_ = std::move(handler); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusHandler focusIn_;
    FocusHandler focusOut_;
};

} // namespace brook
