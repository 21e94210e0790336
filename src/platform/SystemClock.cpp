#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QTime>
#include <chrono>
#include <thread>

namespace brook {

double SystemClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::TimeOfDaySeconds() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void SystemClock::SleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void SystemClock::PumpEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

} // namespace brook
