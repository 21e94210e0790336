#include "platform/StopSignals.h"

#include <array>
#include <csignal>

namespace brook {
namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing but this: the one place the note can live.
volatile std::sig_atomic_t received = 0;
std::array<struct sigaction, kSignals.size()> earlier{};

extern "C" void Note(int signal) {
    if (received == 0) {
        received = signal;
    }
}

} // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the waits notice the note; no call fails half way
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &earlier[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &earlier[i], nullptr);
    }
}

int StopSignals::Pending() const {
    return received;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace brook
