#pragma once

// What the stand-in hosts, brook-host on Linux and brook-host-win.exe under Wine, say and
// write the same way: the hand-off file names and contents, the log line of a start by the
// module and how a return to the host is found in it, the queue of trays. Plain C++ only, so
// the Windows program builds it with mingw-w64 beside its Windows calls.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace brook::host {

inline constexpr const char* kReadyFile = "GOTEST.txt";
inline constexpr const char* kResultsFile = "results.txt";
inline constexpr const char* kCloseFile = "Close.txt";
inline constexpr const char* kImageFile = "testoff.bmp";
inline constexpr const char* kLogFile = "brook-host.log";
inline constexpr const char* kQueueFolder = "hostscans";
// The window state of a return to the host: the module ends and gives the host back.
inline constexpr const char* kReturnState = "MinimizedFocus";

// The options of the hosts' commands (install, start, request, close); words that are not
// options are kept in order.
struct Options {
    std::vector<std::string> positional;
    std::vector<std::string> trays;
    std::optional<std::string> file;
    std::optional<std::string> data;
    double timeoutSeconds = 120;
    bool force = false;
    bool wine = false;
};

// Nothing, with the reason in `error`, when the words do not make options.
inline std::optional<Options> ParseOptions(const std::vector<std::string>& words,
                                           std::string& error) {
    Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        bool takesValue =
            word == "--tray" || word == "--file" || word == "--data" || word == "--timeout";
        if (takesValue && i + 1 >= words.size()) {
            error = word + " needs a value";
            return std::nullopt;
        }
        if (word == "--force") {
            options.force = true;
        } else if (word == "--wine") {
            options.wine = true;
        } else if (word == "--tray") {
            options.trays.push_back(words[++i]);
        } else if (word == "--data") {
            options.data = words[++i];
        } else if (word == "--file") {
            options.file = words[++i];
            if (*options.file != "1" && *options.file != "2") {
                error = "--file is 1 or 2";
                return std::nullopt;
            }
        } else if (word == "--timeout") {
            const std::string& given = words[++i];
            char* end = nullptr;
            double seconds = std::strtod(given.c_str(), &end);
            if (given.empty() || *end != '\0' || !(seconds > 0)) {
                error = "--timeout needs a number of seconds";
                return std::nullopt;
            }
            options.timeoutSeconds = seconds;
        } else if (word.rfind("--", 0) == 0) {
            error = "unknown option " + word;
            return std::nullopt;
        } else {
            options.positional.push_back(word);
        }
    }
    return options;
}

// A request: GoScan.txt holding the line, or GoScan1.txt / GoScan2.txt holding 1 or 2.
struct RequestFile {
    std::string name;
    std::string content;
};
inline RequestFile RequestFor(const std::string& line, const std::optional<std::string>& file) {
    if (file) {
        return {"GoScan" + *file + ".txt", *file + "\r\n"};
    }
    return {"GoScan.txt", line + "\r\n"};
}

// Started by the module: a scan for "CLDR" without "-e"; anything else is a start or a return.
inline bool IsScan(const std::vector<std::string>& args) {
    bool cldr = false;
    bool end = false;
    for (const auto& arg : args) {
        cldr = cldr || arg == "CLDR";
        end = end || arg == "-e";
    }
    return cldr && !end;
}

// One start by the module, a line of the log: time, window state, folder, command.
inline std::string LogLine(const std::string& time, const std::string& state,
                           const std::string& folder, const std::string& program,
                           const std::vector<std::string>& args) {
    std::string line = time + "\t" + state + "\t" + folder + "\t" + program;
    for (const auto& arg : args) {
        line += " " + arg;
    }
    return line;
}

// The last return to the host the log records after its first `after` lines, as
// "COMMAND<TAB>STATE".
inline std::optional<std::string> ReturnAfter(const std::string& log, std::size_t after) {
    std::istringstream in(log);
    std::optional<std::string> found;
    std::size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        if (++number <= after) {
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream fields(line);
        std::string time;
        std::string state;
        std::string folder;
        std::string command;
        std::getline(fields, time, '\t');
        std::getline(fields, state, '\t');
        std::getline(fields, folder, '\t');
        std::getline(fields, command);
        if (state == kReturnState) {
            found = command + "\t" + state;
        }
    }
    return found;
}

inline std::size_t LineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// The queue holds the host's next scans, numbered so the oldest comes first by name.
inline std::string QueuedTrayName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.bmp", number);
    return name;
}
inline int QueuedTrayNumber(const std::string& name) {
    int number = 0;
    for (char c : name) {
        if (c < '0' || c > '9' || number > 99999999) {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace brook::host
