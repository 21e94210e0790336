/*
 * Talks to SANE only from forked child processes, so a hang is cut off by a deadline and a crash
 * ends only the child. Each public call hands RunInChild a function that starts SANE through
 * SaneLibrary, does one job and returns its reply as text, which the child writes to a pipe. The
 * parent reads the pipe against the deadline and kills a child that overruns. It accepts the reply
 * only from a child that exited with 0 and whose reply began with "ok\n". The replies are small
 * line formats: device lines for a listing, "opened" or a "problem" line for a probe, and an
 * "error" line or a size header and RGB bytes for a scan.
 */
#include "platform/SaneScannerSources.h"

#include "platform/SaneScan.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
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
    // Each object calls sane_init once; sane_exit runs in the destructor only if that init
    // succeeded, and copying is deleted so it never runs twice for one init.
    SaneLibrary()
        : status_(sane_init(nullptr, nullptr)) {}
    ~SaneLibrary() {
        if (ok()) {
            sane_exit();
        }
    }
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;
    bool ok() const { return status_ == SANE_STATUS_GOOD; }
    SANE_Status status() const { return status_; }

private:
    SANE_Status status_;
};

// What a child reports: one line per device, "name<TAB>vendor<TAB>model", or "opened", after
// a first line "ok"; nothing when SANE could not start.
std::string ListInChild() {
    SaneLibrary sane;
    if (!sane.ok()) {
        return {};
    }
    const SANE_Device** devices = nullptr;
    // SANE_TRUE asks for local devices only. A failure writes nothing, which the parent treats
    // like a crash, not like an empty list.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD) {
        return {};
    }
    std::string out = "ok\n";
    // The device array ends with a null entry; a missing name, vendor or model is written as
    // empty.
    for (int i = 0; devices != nullptr && devices[i] != nullptr; ++i) {
        auto text = [](const char* field) {
            return std::string(field ? field : "");
        };
        out += text(devices[i]->name) + "\t" + text(devices[i]->vendor) + "\t" +
               text(devices[i]->model) + "\n";
    }
    return out;
}

// A problem as a line for the pipe: "problem KIND<TAB>TEXT".
std::string ProblemLine(const ScannerProblem& problem) {
    // The kind goes out as its enum number and is range-checked by ProblemFromLine on the way
    // back.
    return "problem " + std::to_string(static_cast<int>(problem.kind)) + "\t" + problem.text + "\n";
}

ScannerProblem ProblemFromLine(const std::string& line) {
    // Any line that cannot be read gives this default, of kind Other.
    ScannerProblem problem{ScannerProblem::Kind::Other, "The scanner system gave no answer"};
    if (line.rfind("problem ", 0) != 0) {
        return problem;
    }
    auto tab = line.find('\t');
    // With no tab, substr takes the rest of the line and the check below rejects it. atoi gives 0
    // for non-digits, and 0 is never accepted; neither is any number above Other's.
    int kind = std::atoi(line.substr(8, tab - 8).c_str());
    if (tab != std::string::npos && kind > 0 &&
        kind <= static_cast<int>(ScannerProblem::Kind::Other)) {
        problem.kind = static_cast<ScannerProblem::Kind>(kind);
        problem.text = line.substr(tab + 1);
        // The newline that ends the reply is removed from the text.
        while (!problem.text.empty() && problem.text.back() == '\n') {
            problem.text.pop_back();
        }
    }
    return problem;
}

ScannerProblem SystemDown(SANE_Status status) {
    return {ScannerProblem::Kind::NoScannerSystem, "The scanner system cannot be started (SANE: " +
                                                       std::string(sane_strstatus(status)) + ")."};
}

ScannerProblem StatusProblem(SANE_Status status, std::string_view step, const std::string& name) {
    return DescribeSaneStatus(status, sane_strstatus(status), step, name);
}

std::string ProbeInChild(const std::string& name) {
    SaneLibrary sane;
    if (!sane.ok()) {
        // Every reply, failure included, starts with "ok", so the parent can tell a reported
        // problem from a child that died or ran out of time.
        return "ok\n" + ProblemLine(SystemDown(sane.status()));
    }
    if (name.empty()) {
        return "ok\n" + ProblemLine({ScannerProblem::Kind::NoDevice, "No scanner was chosen."});
    }
    SANE_Handle handle = nullptr;
    if (SANE_Status opened = sane_open(name.c_str(), &handle); opened != SANE_STATUS_GOOD) {
        return "ok\n" + ProblemLine(StatusProblem(opened, "be opened", name));
    }
    // Opening is all the probe does; the handle is closed at once.
    sane_close(handle);
    return "ok\nopened\n";
}

// Loops over partial writes and retries after EINTR; any other failure drops the rest of the text
// silently, and the parent then sees a short reply.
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
    // The child writes its whole reply and leaves with _exit, which skips exit handlers and does
    // not flush the stdio buffers copied from the parent.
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
        // The wait is the time still left, in whole milliseconds; less than one millisecond counts
        // as run out.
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
        // A timeout (0) or a poll error other than EINTR ends the wait unfinished.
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
    // A child still running past the deadline is killed; either way it is then reaped, so none is
    // left as a zombie.
    if (!finished) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The reply counts only if the pipe reached its end, the child exited normally with 0 and the
    // text began "ok\n"; those three bytes are cut off.
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.rfind("ok\n", 0) != 0) {
        return std::nullopt;
    }
    return out.substr(3);
}

// The picture as text for the pipe: "width height\n" and the pixels' bytes (R, G, B).
std::string ScanInChild(const std::string& name) {
    SaneLibrary sane;
    if (!sane.ok()) {
        return "ok\nerror " + SystemDown(sane.status()).text + "\n";
    }
    SANE_Handle handle = nullptr;
    if (SANE_Status opened = sane_open(name.c_str(), &handle); opened != SANE_STATUS_GOOD) {
        return "ok\nerror " + StatusProblem(opened, "be opened", name).text + "\n";
    }
    std::string pixels;
    SANE_Parameters parameters{};
    int width = 0;
    int height = 0;
    std::string problem;
    // The parameters are asked for after sane_start, when they describe the frame being scanned.
    SANE_Status scanning = sane_start(handle);
    if (scanning == SANE_STATUS_GOOD) {
        scanning = sane_get_parameters(handle, &parameters);
    }
    if (scanning != SANE_STATUS_GOOD) {
        problem = StatusProblem(scanning, "start the scan", name).text;
    } else if (parameters.depth != 8 ||
               (parameters.format != SANE_FRAME_RGB && parameters.format != SANE_FRAME_GRAY)) {
        problem = "only 8-bit grey or colour scans are read";
    } else {
        std::string raw;
        SANE_Byte buffer[32768];
        SANE_Int length = 0;
        SANE_Status status;
        // Reading stops at the first status other than GOOD. EOF is the normal end; anything else
        // becomes the problem, which also keeps the pixels from being built.
        while ((status = sane_read(handle, buffer, sizeof buffer, &length)) == SANE_STATUS_GOOD) {
            raw.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
        }
        if (status != SANE_STATUS_EOF) {
            problem = StatusProblem(status, "finish the scan", name).text;
        }
        int channels = parameters.format == SANE_FRAME_RGB ? 3 : 1;
        width = parameters.pixels_per_line;
        // The height comes from the bytes received, so a partial last line is dropped: 10000 bytes
        // at 3000 per line give 3 rows.
        height =
            parameters.bytes_per_line > 0
                ? static_cast<int>(raw.size() / static_cast<std::size_t>(parameters.bytes_per_line))
                : 0;
        for (int y = 0; y < height && problem.empty(); ++y) {
            // Rows are stepped by bytes_per_line, which can hold more bytes than the pixels use.
            // Each pixel becomes three bytes, and a grey byte is repeated for R, G and B.
            const char* row = raw.data() + static_cast<std::size_t>(y) * parameters.bytes_per_line;
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    pixels += row[x * channels + (channels == 3 ? c : 0)];
                }
            }
        }
    }
    // Cancel and close run on every path once the device was opened.
    sane_cancel(handle);
    sane_close(handle);
    // A read without a problem but with no whole row is reported as an empty scan.
    if (!problem.empty() || width <= 0 || height <= 0) {
        return "ok\nerror " + (problem.empty() ? std::string("the scan was empty") : problem) +
               "\n";
    }
    return "ok\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + pixels;
}

} // namespace

std::optional<Bitmap> ScanWithSane(const std::string& device, std::string& whyNot,
                                   int timeLimitSeconds) {
    auto out = RunInChild([&device] { return ScanInChild(device); }, timeLimitSeconds);
    // Every RunInChild failure, a crash included, gets this message.
    if (!out) {
        whyNot = "the scanner did not answer in time";
        return std::nullopt;
    }
    if (out->rfind("error ", 0) == 0) {
        // Cuts off "error " and the final newline.
        whyNot = out->substr(6, out->size() - 7);
        return std::nullopt;
    }
    auto newline = out->find('\n');
    std::istringstream header(out->substr(0, newline));
    Bitmap bitmap;
    header >> bitmap.width >> bitmap.height;
    std::size_t count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    // The body must hold exactly three bytes per pixel of the header's size; a missing newline, or
    // a short or long body, is refused.
    if (newline == std::string::npos || out->size() - newline - 1 != 3 * count) {
        whyNot = "the scan came back incomplete";
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(out->data() + newline + 1);
    bitmap.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Packs red into the low byte: R 0x10, G 0x20 and B 0x30 give 0x302010.
        bitmap.pixels[i] = bytes[3 * i] | (bytes[3 * i + 1] << 8) | (bytes[3 * i + 2] << 16);
    }
    return bitmap;
}

SaneScannerSources::SaneScannerSources(int timeLimitSeconds)
    : timeLimitSeconds_(timeLimitSeconds) {}

std::optional<std::vector<ScannerDevice>> SaneScannerSources::ListDevices() {
    auto out = RunInChild(ListInChild, timeLimitSeconds_);
    // No reply gives nothing, whether SANE failed to start or the child died or ran out of time;
    // an empty list means SANE answered with no devices.
    if (!out) {
        return std::nullopt;
    }
    std::vector<ScannerDevice> devices;
    std::istringstream lines(*out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ScannerDevice device;
        // Each line gives up to three tab-separated fields; those that are missing stay empty.
        std::getline(fields, device.name, '\t');
        std::getline(fields, device.vendor, '\t');
        std::getline(fields, device.model, '\t');
        devices.push_back(std::move(device));
    }
    return devices;
}

ScannerProblem SaneScannerSources::Probe(const std::string& name) {
    auto out = RunInChild([&name] { return ProbeInChild(name); }, timeLimitSeconds_);
    // Timeouts, crashes and any other failed run are all reported as no answer.
    if (!out) {
        return {ScannerProblem::Kind::NoAnswer, "The scanner system did not answer within " +
                                                    std::to_string(timeLimitSeconds_) +
                                                    " seconds."};
    }
    // Exactly "opened\n" is success, returned as a default ScannerProblem; anything else is read
    // as a problem line.
    if (*out == "opened\n") {
        return {};
    }
    return ProblemFromLine(*out);
}

} // namespace brook
