/*
 * Calls the owner's handler, if one is set, after the line edit's own focus handling, passing Qt's
 * reason for the change.
 */
#include "ui/GridCell.h"

#include <QFocusEvent>

namespace brook {

void GridCell::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (focusIn_) {
        focusIn_(event->reason());
    }
}

void GridCell::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focusOut_) {
        focusOut_(event->reason());
    }
}

} // namespace brook
