#include "platform/SaneScannerSources.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sane/sane.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

// sane_init and sane_exit, one pair per object.
class SaneLibrary {
public:
    SaneLibrary() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneLibrary() {
        if (ok_) {
            sane_exit();
        }
    }
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// What a child reports: one line per device, "name<TAB>vendor<TAB>model", or "opened", after
// a first line "ok"; nothing when SANE could not start.
std::string ListInChild() {
    SaneLibrary sane;
    if (!sane.ok()) {
        return {};
    }
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD) {
        return {};
    }
    std::string out = "ok\n";
    for (int i = 0; devices != nullptr && devices[i] != nullptr; ++i) {
        auto text = [](const char* field) {
            return std::string(field ? field : "");
        };
        out += text(devices[i]->name) + "\t" + text(devices[i]->vendor) + "\t" +
               text(devices[i]->model) + "\n";
    }
    return out;
}

std::string ProbeInChild(const std::string& name) {
    SaneLibrary sane;
    if (!sane.ok() || name.empty()) {
        return {};
    }
    SANE_Handle handle = nullptr;
    if (sane_open(name.c_str(), &handle) != SANE_STATUS_GOOD) {
        return "ok\n";
    }
    sane_close(handle);
    return "ok\nopened\n";
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR) {
            return;
        }
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

// Runs the work in a child and returns what it wrote, or nothing when it failed, crashed or
// ran out of time (it is killed then).
std::optional<std::string> RunInChild(const std::function<std::string()>& work, int seconds) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        WriteAll(fds[1], work());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool finished = false;
    while (!finished) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd waitFor{fds[0], POLLIN, 0};
        int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[4096];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            finished = true;
        }
    }
    ::close(fds[0]);
    if (!finished) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.rfind("ok\n", 0) != 0) {
        return std::nullopt;
    }
    return out.substr(3);
}

} // namespace

SaneScannerSources::SaneScannerSources(int timeLimitSeconds)
    : timeLimitSeconds_(timeLimitSeconds) {}

std::optional<std::vector<ScannerDevice>> SaneScannerSources::ListDevices() {
    auto out = RunInChild(ListInChild, timeLimitSeconds_);
    if (!out) {
        return std::nullopt;
    }
    std::vector<ScannerDevice> devices;
    std::istringstream lines(*out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ScannerDevice device;
        std::getline(fields, device.name, '\t');
        std::getline(fields, device.vendor, '\t');
        std::getline(fields, device.model, '\t');
        devices.push_back(std::move(device));
    }
    return devices;
}

bool SaneScannerSources::Probe(const std::string& name) {
    auto out = RunInChild([&name] { return ProbeInChild(name); }, timeLimitSeconds_);
    return out && *out == "opened\n";
}

} // namespace brook
