#pragma once

#include "session/DevelopmentTimerDisplay.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace brook {

// A plain strip development timer: "Start Timer" counts the strip's development time down,
// then "Scan  Strip" lets the reading go on.
class DevelopmentTimerView : public QDialog {
    Q_OBJECT
public:
    explicit DevelopmentTimerView(const DevelopmentTimerRequest& request,
                                  QWidget* parent = nullptr);

private:
    void StartTimer();
    void Tick();

    int left_;
    QLabel* clock_;
    QPushButton* start_;
    QPushButton* scan_;
    QTimer* timer_;
};

} // namespace brook
