/*
 * Implements Clock on the real machine: steady time for intervals, the time of day from Qt, plain
 * sleeps, and a sleep that ends early when a watched folder changes. One inotify descriptor is
 * opened on first use and kept, with its single watch, until destruction.
 */
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTime>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace brook {

double SystemClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::TimeOfDaySeconds() {
    // Milliseconds since local midnight as seconds, so the value falls back to 0 each day.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void SystemClock::SleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

SystemClock::~SystemClock() {
    if (inotify_ >= 0) {
        ::close(inotify_);
    }
}

bool SystemClock::Watch(const std::string& folder) {
    if (inotify_ < 0) {
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0) {
            return false;
        }
    }
    // The same folder keeps its existing watch, so repeated sleeps on one folder do not add it
    // again.
    if (folder == watched_ && watch_ >= 0) {
        return true;
    }
    if (watch_ >= 0) {
        ::inotify_rm_watch(inotify_, watch_);
    }
    watch_ = ::inotify_add_watch(inotify_, folder.c_str(),
                                 IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM |
                                     IN_DELETE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
    // A failed add forgets the folder, so the next call tries again instead of counting it as
    // watched.
    watched_ = watch_ >= 0 ? folder : std::string();
    return watch_ >= 0;
}

void SystemClock::SleepUntilFolderChanges(const std::string& folder, int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // Without inotify or a watch, the wait is a plain sleep for the full time.
    if (!Watch(folder)) {
        SleepMilliseconds(milliseconds);
        return;
    }
    pollfd waiting{inotify_, POLLIN, 0};
    // A signal ends the sleep early (poll is never restarted), and the caller looks again.
    if (::poll(&waiting, 1, milliseconds) > 0) {
        alignas(inotify_event) char events[4096];
        // Drains all queued events (the descriptor is non-blocking, so read stops at -1), so
        // changes already seen do not wake the next sleep at once.
        while (::read(inotify_, events, sizeof events) > 0) {
        }
    }
}

void SystemClock::PumpEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

int SystemClock::EventRhythmMilliseconds() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        if (std::any_of(windows.begin(), windows.end(),
                        [](const QWindow* window) { return window->isVisible(); })) {
            return kWindowRhythmMilliseconds;
        }
    }
    return kNoWindowRhythmMilliseconds;
}

} // namespace brook
