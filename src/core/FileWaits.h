#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brook {

class Clock;
class FileSystem;

// Waiting for files and for time, and the hand-off folder's small file operations: the pieces
// every step of the host cycle and the start sequence is made of.
class FileWaits {
public:
    FileWaits(Clock& clock, FileSystem& files);

    bool FileExists(std::string_view path) const;
    // Deletes (a missing file is no error), then lets the file system settle. False when the
    // file is still there: a caller that must not read it again says so.
    bool DeleteFileAndSettle(std::string_view path);
    // Waits until the time of day reaches its current whole second plus n, processing window
    // events meanwhile; midnight does not make it wait a day.
    void WaitSeconds(std::int16_t n);
    // Replaces the file's content by the text and a line end; an empty path does nothing.
    // False when the file could not be written: the caller tells whoever relies on the file.
    bool WriteTextFile(std::string_view path, std::string_view text);
    // The Windows folder, or "" when it does not fit a buffer of that many characters.
    static std::string GetWindowsFolder(int bufferLength);

    // Waits until the file exists, without processing window events; between two looks it
    // sleeps a few milliseconds, so the wait costs no processor time.
    void WaitForFile(std::string_view path);
    // The same, asking `keepWaiting` after every `boundSeconds` without the file; false when
    // it says no more. With `processEvents` window events are processed between the looks.
    bool WaitForFile(std::string_view path, double boundSeconds,
                     const std::function<bool()>& keepWaiting, bool processEvents = false);

    // Process pending window events once, then sleep.
    void PumpAndSleep(int milliseconds);
    // WaitSeconds of a delay in seconds rounded to a whole number (half to even).
    void WaitDelay(double seconds);

private:
    Clock& clock_;
    FileSystem& files_;
};

} // namespace brook
