#include "ui/DevelopmentTimerView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace brook {

DevelopmentTimerView::DevelopmentTimerView(const DevelopmentTimerRequest& request, QWidget* parent)
    : QDialog(parent)
    , left_(request.delaySeconds) {
    setWindowTitle(QStringLiteral("Strip Development Timer"));
    auto* layout = new QVBoxLayout(this);
    QFont font(QStringLiteral("Arial"), 16, QFont::Bold);
    setFont(font);
    layout->addWidget(new QLabel(
        QString::fromStdString(request.stripName) + QStringLiteral(" being scanned"), this));
    clock_ = new QLabel(QStringLiteral("Reacting The Test Strip"), this);
    layout->addWidget(clock_);
    start_ = new QPushButton(QStringLiteral("Start Timer"), this);
    scan_ = new QPushButton(QStringLiteral("Scan  Strip"), this);
    start_->setObjectName(QStringLiteral("StartTimer"));
    scan_->setObjectName(QStringLiteral("ScanStrip"));
    start_->setStyleSheet(QStringLiteral("background: rgb(192,255,192);"));
    scan_->setStyleSheet(QStringLiteral("background: rgb(255,192,192);"));
    scan_->hide();
    layout->addWidget(start_);
    layout->addWidget(scan_);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
    connect(start_, &QPushButton::clicked, this, [this] { StartTimer(); });
    connect(scan_, &QPushButton::clicked, this, [this] { accept(); });
}

void DevelopmentTimerView::StartTimer() {
    if (left_ <= 0) {
        accept();
        return;
    }
    start_->setEnabled(false);
    timer_->start(1000);
    clock_->setText(QTime::currentTime().toString());
}

void DevelopmentTimerView::Tick() {
    --left_;
    QApplication::beep();
    clock_->setText(QTime::currentTime().toString());
    if (left_ <= 0) {
        timer_->stop();
        start_->hide();
        scan_->show();
    }
}

} // namespace brook
