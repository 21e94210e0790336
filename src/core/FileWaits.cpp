#include "core/FileWaits.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

#include <algorithm>
#include <cmath>

namespace brook {
namespace {

constexpr std::string_view kWindowsFolder = "C:\\WINDOWS";
// Between two looks for a file a wait sleeps this long: it sees the file a moment after it
// comes, and looking costs well under a hundredth of a core.
constexpr int kWaitPollMilliseconds = 50;
// A wait that watches the file's folder looks again at least this often.
constexpr int kWaitLookMilliseconds = 1000;

} // namespace

FileWaits::FileWaits(Clock& clock, FileSystem& files)
    : clock_(clock)
    , files_(files) {}

bool FileWaits::FileExists(std::string_view path) const {
    return files_.FileExists(path);
}

bool FileWaits::DeleteFileAndSettle(std::string_view path) {
    files_.DeleteFile(path);
    clock_.SleepMilliseconds(1000);
    clock_.PumpEvents();
    clock_.SleepMilliseconds(100);
    return !files_.FileExists(path);
}

void FileWaits::WaitSeconds(std::int16_t n) {
    double timeOfDay = clock_.TimeOfDaySeconds();
    double target = std::nearbyint(timeOfDay) + n;
    double duration = target - timeOfDay;
    // Measured on the steady clock: the time of day starts again at midnight.
    double start = clock_.MonotonicSeconds();
    for (;;) {
        double left = duration - (clock_.MonotonicSeconds() - start);
        if (left <= 0) {
            return;
        }
        // Between two rounds of event processing the wait sleeps for the clock's rhythm.
        clock_.PumpEvents();
        int sleep = std::max(1, std::min(clock_.EventRhythmMilliseconds(),
                                         static_cast<int>(std::ceil(left * 1000))));
        clock_.SleepMilliseconds(sleep);
    }
}

bool FileWaits::WriteTextFile(std::string_view path, std::string_view text) {
    if (path.empty()) {
        return true;
    }
    std::string content(text);
    content += "\r\n";
    return files_.WriteAll(path, content);
}

std::string FileWaits::GetWindowsFolder(int bufferLength) {
    if (static_cast<int>(kWindowsFolder.size()) >= bufferLength) {
        return {};
    }
    return std::string(kWindowsFolder);
}

void FileWaits::WaitForFile(std::string_view path) {
    while (!files_.FileExists(path)) {
        clock_.SleepMilliseconds(kWaitPollMilliseconds);
    }
}

bool FileWaits::WaitForFile(std::string_view path, double boundSeconds,
                            const std::function<bool()>& keepWaiting, bool processEvents) {
    double since = clock_.MonotonicSeconds();
    auto host = files_.HostPath(path);
    std::string folder = host ? host->parent_path().string() : std::string();
    while (!files_.FileExists(path)) {
        double waited = clock_.MonotonicSeconds() - since;
        if (waited >= boundSeconds) {
            if (!keepWaiting()) {
                return false;
            }
            since = clock_.MonotonicSeconds();
            waited = 0;
        }
        if (processEvents) {
            clock_.PumpEvents();
        }
        // Woken when the folder changes; a wait that processes events wakes for them too.
        int sleep = processEvents ? clock_.EventRhythmMilliseconds() : kWaitLookMilliseconds;
        sleep = std::max(
            1, std::min(sleep, static_cast<int>(std::ceil((boundSeconds - waited) * 1000))));
        if (folder.empty()) {
            clock_.SleepMilliseconds(kWaitPollMilliseconds);
        } else {
            clock_.SleepUntilFolderChanges(folder, sleep);
        }
    }
    return true;
}

void FileWaits::PumpAndSleep(int milliseconds) {
    clock_.PumpEvents();
    clock_.SleepMilliseconds(milliseconds);
}

void FileWaits::WaitDelay(double seconds) {
    std::int16_t whole = 0;
    try {
        whole = vb::CInt(seconds);
    } catch (const vb::VbError&) {
        whole = seconds < 0 ? 0 : 32767;
    }
    WaitSeconds(whole);
}

} // namespace brook
