// The stand-in host as a Windows program, for a module that serves a Windows host under Wine.
// It does what brook-host does, with the Windows calls a Windows host makes:
//
//   Runnel.exe start "COMMAND LINE"
//       removes an old ready file and results file and starts the module by its Windows path
//       (CreateProcess, in the application folder, which is this program's folder)
//   Runnel.exe request LINE --tray FILE [--tray FILE2] [--file 1|2] [--timeout S]
//       waits for the module's ready file GOTEST.txt, queues the trays (the host's next scans),
//       writes GoScan.txt holding LINE (or GoScan1.txt / GoScan2.txt), waits for a new
//       results.txt and prints it byte for byte; exit 1 when the timeout (120 s) runs out
//   Runnel.exe close [--timeout S]
//       writes Close.txt and waits until the module has started the host again, and prints
//       that command with its window state
//
// Started by the module with anything else (as Runnel.exe or Freshet.exe) it appends its
// command line, window state (from its start-up information) and working folder to
// brook-host.log and, for a scan ("CLDR" without "-e"), writes testoff.bmp whole: the next
// tray of the folder hostscans (oldest first, removed when used), else a blank white tray.

#include "host/HostProtocol.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

namespace host = brook::host;

constexpr DWORD kPollMilliseconds = 50;
constexpr int kWhiteTrayWidth = 220;
constexpr int kWhiteTrayHeight = 324;

std::wstring Wide(const std::string& utf8) {
    int units =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes,
                        nullptr, nullptr);
    return utf8;
}

std::wstring AppFolder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring In(const std::wstring& folder, const std::string& name) {
    return folder + L"\\" + Wide(name);
}

bool Exists(const std::wstring& file) {
    return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> ReadAll(const std::wstring& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    DWORD count = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        content.append(buffer, count);
    }
    CloseHandle(handle);
    return content;
}

bool WriteAll(const std::wstring& file, const std::string& content, DWORD disposition) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (disposition == OPEN_ALWAYS) {
        SetFilePointer(handle, 0, nullptr, FILE_END);
    }
    DWORD written = 0;
    bool ok =
        WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size();
    return CloseHandle(handle) && ok;
}

// Written under a temporary name and moved into place, so the module never reads half of it.
bool WriteWhole(const std::wstring& file, const std::string& content) {
    std::wstring temporary = file + L".brook-host-" + std::to_wstring(GetCurrentProcessId());
    return WriteAll(temporary, content, CREATE_ALWAYS) &&
           MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The window state the starter asked for, named as the module names it.
std::string StartState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return "-";
    }
    switch (startup.wShowWindow) {
    case SW_HIDE:
        return "Hide";
    case SW_SHOWNORMAL:
        return "NormalFocus";
    case SW_SHOWMINIMIZED:
        return "MinimizedFocus";
    case SW_SHOWMAXIMIZED:
        return "MaximizedFocus";
    case SW_SHOWNOACTIVATE:
        return "NormalNoFocus";
    case SW_SHOWMINNOACTIVE:
        return "MinimizedNoFocus";
    default:
        return std::to_string(startup.wShowWindow);
    }
}

std::optional<std::wstring> OldestQueuedTray(const std::wstring& queue) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((queue + L"\\*.bmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::wstring> oldest;
    do {
        std::wstring name = found.cFileName;
        if (!oldest || name < *oldest) {
            oldest = name;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return queue + L"\\" + *oldest;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::string WhiteTray() {
    const std::uint32_t rowBytes = (kWhiteTrayWidth * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * kWhiteTrayHeight;
    std::string bmp = "BM";
    PutLittleEndian(bmp, 54 + pixelBytes, 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 54, 4);
    PutLittleEndian(bmp, 40, 4);
    PutLittleEndian(bmp, kWhiteTrayWidth, 4);
    PutLittleEndian(bmp, kWhiteTrayHeight, 4);
    PutLittleEndian(bmp, 1, 2);
    PutLittleEndian(bmp, 24, 2);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, pixelBytes, 4);
    PutLittleEndian(bmp, 3780, 4); // 96 dpi
    PutLittleEndian(bmp, 3780, 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 0, 4);
    bmp.append(pixelBytes, '\xFF');
    return bmp;
}

int Scan(const std::wstring& folder) {
    std::wstring image = In(folder, host::kImageFile);
    std::wstring temporary = image + L".brook-host-" + std::to_wstring(GetCurrentProcessId());
    bool ok = false;
    if (auto tray = OldestQueuedTray(In(folder, host::kQueueFolder))) {
        ok = CopyFileW(tray->c_str(), temporary.c_str(), FALSE) && DeleteFileW(tray->c_str());
    } else {
        ok = WriteAll(temporary, WhiteTray(), CREATE_ALWAYS);
    }
    ok = ok && MoveFileExW(temporary.c_str(), image.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!ok) {
        std::fprintf(stderr, "brook-host-win: cannot write %s: error %lu\n", Utf8(image).c_str(),
                     GetLastError());
        return 1;
    }
    return 0;
}

int PlayHost(const std::string& program, const std::vector<std::string>& args) {
    std::wstring folder = AppFolder();
    std::wstring current(MAX_PATH * 4, L'\0');
    current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));
    std::string line = host::LogLine(Now(), StartState(), Utf8(current), program, args) + "\r\n";
    WriteAll(In(folder, host::kLogFile), line, OPEN_ALWAYS);
    return host::IsScan(args) ? Scan(folder) : 0;
}

using Options = host::Options;

DWORD Milliseconds(const Options& options) {
    return static_cast<DWORD>(options.timeoutSeconds * 1000);
}

class Deadline {
public:
    explicit Deadline(DWORD milliseconds)
        : end_(GetTickCount64() + milliseconds) {}
    bool Passed() const { return GetTickCount64() >= end_; }

private:
    ULONGLONG end_;
};

int Start(const Options& options) {
    if (options.positional.size() != 1) {
        std::fprintf(stderr, "brook-host-win: start needs the module's command line\n");
        return 2;
    }
    std::wstring folder = AppFolder();
    // What an earlier module left is not an answer to this one.
    DeleteFileW(In(folder, host::kReadyFile).c_str());
    DeleteFileW(In(folder, host::kResultsFile).c_str());
    std::wstring commandLine = Wide(options.positional[0]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        std::fprintf(stderr, "brook-host-win: cannot start %s: error %lu\n",
                     options.positional[0].c_str(), GetLastError());
        return 1;
    }
    if (process.hProcess != nullptr) {
        CloseHandle(process.hProcess);
    }
    if (process.hThread != nullptr) {
        CloseHandle(process.hThread);
    }
    return 0;
}

int Request(const Options& options) {
    if (options.positional.size() != 1 || options.trays.empty()) {
        std::fprintf(stderr, "brook-host-win: request needs LINE and at least one --tray FILE\n");
        return 2;
    }
    std::wstring folder = AppFolder();
    Deadline deadline(Milliseconds(options));
    while (!Exists(In(folder, host::kReadyFile))) {
        if (deadline.Passed()) {
            std::fprintf(stderr, "brook-host-win: the module is not ready (no GOTEST.txt)\n");
            return 1;
        }
        Sleep(kPollMilliseconds);
    }
    std::wstring queue = In(folder, host::kQueueFolder);
    CreateDirectoryW(queue.c_str(), nullptr);
    int number = 1;
    WIN32_FIND_DATAW found;
    if (HANDLE search = FindFirstFileW((queue + L"\\*.bmp").c_str(), &found);
        search != INVALID_HANDLE_VALUE) {
        do {
            number = std::max(number, host::QueuedTrayNumber(Utf8(found.cFileName)) + 1);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    for (const auto& tray : options.trays) {
        std::wstring queued = In(queue, host::QueuedTrayName(number++));
        if (!CopyFileW(Wide(tray).c_str(), queued.c_str(), FALSE)) {
            std::fprintf(stderr, "brook-host-win: cannot queue %s: error %lu\n", tray.c_str(),
                         GetLastError());
            return 1;
        }
    }
    std::wstring results = In(folder, host::kResultsFile);
    DeleteFileW(results.c_str());
    auto request = host::RequestFor(options.positional[0], options.file);
    if (!WriteWhole(In(folder, request.name), request.content)) {
        std::fprintf(stderr, "brook-host-win: cannot write %s\n", request.name.c_str());
        return 1;
    }
    while (!deadline.Passed()) {
        if (auto content = ReadAll(results)) {
            std::fwrite(content->data(), 1, content->size(), stdout);
            return 0;
        }
        Sleep(kPollMilliseconds);
    }
    std::fprintf(stderr, "brook-host-win: no results.txt after the timeout\n");
    return 1;
}

int Close(const Options& options) {
    std::wstring folder = AppFolder();
    std::wstring log = In(folder, host::kLogFile);
    std::size_t before = host::LineCount(ReadAll(log).value_or(""));
    if (!WriteWhole(In(folder, host::kCloseFile), "")) {
        std::fprintf(stderr, "brook-host-win: cannot write Close.txt\n");
        return 1;
    }
    // The module gives the host back as it ends; the host sees that as its own start.
    Deadline deadline(Milliseconds(options));
    while (!deadline.Passed()) {
        if (auto back = host::ReturnAfter(ReadAll(log).value_or(""), before)) {
            std::printf("%s\n", back->c_str());
            return 0;
        }
        Sleep(kPollMilliseconds);
    }
    std::fprintf(stderr, "brook-host-win: the module did not start the host again\n");
    return 1;
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr || count < 1) {
        return 1;
    }
    std::string program = Utf8(argv[0]);
    program = program.substr(program.find_last_of("\\/") + 1);
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i) {
        words.push_back(Utf8(argv[i]));
    }
    const std::string command = words.empty() ? "" : words[0];
    if (command != "start" && command != "request" && command != "close") {
        return PlayHost(program, words);
    }
    std::string error;
    auto options = host::ParseOptions({words.begin() + 1, words.end()}, error);
    if (!options) {
        std::fprintf(stderr, "brook-host-win: %s\n", error.c_str());
        return 2;
    }
    if (command == "start") {
        return Start(*options);
    }
    return command == "request" ? Request(*options) : Close(*options);
}
