/*
 * Reads and writes the registry of a Wine prefix through a helper program started under wine in
 * "registry" mode. Requests and answers are single lines over two pipes, with keys, names and data
 * sent as hex words. Values are converted to and from the Windows storage types. The first failure
 * of any kind records a problem, stops the helper, and makes every later call fail without
 * restarting it.
 */
#include "platform/WineRegistryChannel.h"

#include "platform/WineRegistryText.h"
#include "platform/WineServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brook {
namespace {

// Windows registry type numbers: 1 string, 3 binary, 4 DWORD.
constexpr unsigned long kString = 1;
constexpr unsigned long kBinary = 3;
constexpr unsigned long kDword = 4;
constexpr auto kHelperEndWait = std::chrono::seconds(2);

// An empty field becomes "-" so that it still takes up one space-separated word in a request; "ab"
// becomes "6162".
std::string Hex(std::string_view bytes) {
    if (bytes.empty()) {
        return "-";
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Setting bit 0x20 lowercases a letter, so 'A' is read like 'a'.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The inverse of Hex: an odd length or any non-hex character gives nothing.
std::optional<std::string> FromHex(std::string_view text) {
    if (text == "-") {
        return std::string();
    }
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Little-endian units, so "A" becomes 41 00, followed by the 00 00 terminator.
std::string Utf16Bytes(std::string_view utf8) {
    std::string bytes;
    for (std::uint16_t unit : Utf16FromUtf8(utf8)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    bytes.append(2, '\0'); // Windows stores a string with its terminating null
    return bytes;
}

// A trailing odd byte is ignored, and trailing null units, the terminator among them, are trimmed.
std::string TextOfUtf16(std::string_view bytes) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                   static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    while (!units.empty() && units.back() == 0) {
        units.pop_back();
    }
    return Utf8FromUtf16(units);
}

// The bytes of a literal "hex:01,02" or "hex(7):41,00,...", as the files write data of other
// types; line continuations and blanks between the bytes are allowed.
std::optional<std::string> HexListBytes(std::string_view list) {
    std::string bytes;
    // Holds the first digit of a pair until its second arrives, so "41,00" gives two bytes and "4
    // 1" is refused.
    int high = -1;
    for (char c : list) {
        int digit = HexDigit(c);
        if (digit >= 0) {
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        } else if (c == ',' || c == '\\' || c == '\n' || c == '\r' || c == ' ' || c == '\t') {
            if (high >= 0) {
                return std::nullopt; // one digit alone is not a byte
            }
        } else {
            return std::nullopt;
        }
    }
    return high < 0 ? std::optional(bytes) : std::nullopt;
}

const char* RootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKLM" : "HKCU";
}

} // namespace

// Stores a string as type 1 in UTF-16; stores a number as type 4 in four little-endian bytes, so
// 0x12345678 gives 78 56 34 12; anything else is taken from its hex literal.
std::optional<WineRegistryChannel::Stored>
WineRegistryChannel::ToStored(const RegistryValue& value) {
    if (value.IsString()) {
        return Stored{kString, Utf16Bytes(value.Text())};
    }
    if (value.IsNumber()) {
        std::uint32_t number = value.Dword();
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((number >> shift) & 0xFF);
        }
        return Stored{kDword, bytes};
    }
    std::string_view literal = value.OtherLiteral();
    unsigned long type = kBinary;
    if (literal.rfind("hex(", 0) == 0) {
        auto close = literal.find("):");
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        char* end = nullptr;
        // The type inside "hex(...)" is hex: "hex(7):41,00" gives type 7 with bytes 41 00.
        std::string number(literal.substr(4, close - 4));
        type = std::strtoul(number.c_str(), &end, 16);
        // strtoul accepts an empty string without complaint, so emptiness is checked on its own.
        if (number.empty() || *end != '\0') {
            return std::nullopt;
        }
        literal.remove_prefix(close + 2);
    } else if (literal.rfind("hex:", 0) == 0) {
        literal.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    auto bytes = HexListBytes(literal);
    if (!bytes) {
        return std::nullopt;
    }
    return Stored{type, *bytes};
}

RegistryValue WineRegistryChannel::FromStored(const Stored& stored) {
    if (stored.type == kString) {
        return RegistryValue::String(TextOfUtf16(stored.bytes));
    }
    // A DWORD is read back as a number only with exactly four bytes; otherwise it falls through to
    // a "hex(4):" literal.
    if (stored.type == kDword && stored.bytes.size() == 4) {
        std::uint32_t number = 0;
        for (int i = 3; i >= 0; --i) {
            number =
                number << 8 | static_cast<unsigned char>(stored.bytes[static_cast<std::size_t>(i)]);
        }
        return RegistryValue::Number(number);
    }
    // 24 bytes fit "hex(" plus the hex digits of the largest type plus "):" and the null.
    char head[24];
    if (stored.type == kBinary) {
        std::snprintf(head, sizeof head, "hex:");
    } else {
        std::snprintf(head, sizeof head, "hex(%lx):", stored.type);
    }
    std::string literal = head;
    for (std::size_t i = 0; i < stored.bytes.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x",
                      static_cast<unsigned char>(stored.bytes[i]));
        literal += byte;
    }
    return RegistryValue::OtherType(literal);
}

WineRegistryChannel::WineRegistryChannel(std::filesystem::path prefixRoot,
                                         std::filesystem::path helper)
    : prefixRoot_(std::move(prefixRoot))
    , helper_(std::move(helper)) {}

WineRegistryChannel::~WineRegistryChannel() {
    Stop();
}

// Serving needs no recorded problem and a running Wine server for the prefix, as
// WineServer::IsRunningFor reports.
bool WineRegistryChannel::IsServing() {
    return problem_.empty() && WineServer::IsRunningFor(prefixRoot_);
}

bool WineRegistryChannel::EnsureStarted() {
    if (pid_ > 0) {
        return true;
    }
    // Once a problem is recorded, the helper is never started again.
    if (!problem_.empty()) {
        return false;
    }
    std::error_code missing;
    if (!std::filesystem::is_regular_file(helper_, missing)) {
        GiveUp("there is no such file");
        return false;
    }
    // Close-on-exec pipes: the child receives only the two ends duplicated onto its standard input
    // and output.
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) {
        GiveUp("no pipe");
        return false;
    }
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        GiveUp("no pipe");
        return false;
    }
    // These strings must outlive posix_spawnp, because envp points into them.
    std::vector<std::string> variables{"WINEPREFIX=" + prefixRoot_.string()};
    if (std::getenv("WINEDEBUG") == nullptr) {
        variables.emplace_back("WINEDEBUG=-all"); // Wine's own chatter would fill the terminal
    }
    // The inherited environment minus any WINEPREFIX entry, so the prefix added below is the only
    // one.
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("WINEPREFIX=", 0) != 0) {
            envp.push_back(*entry);
        }
    }
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string wine = "wine";
    std::string helper = helper_.string();
    std::string mode = "registry";
    std::vector<char*> argv{wine.data(), helper.data(), mode.data(), nullptr};

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    // posix_spawnp returns an error number and does not set errno, so strerror takes failure.
    int failure = ::posix_spawnp(&child, "wine", &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    if (failure != 0) {
        ::close(input[1]);
        ::close(output[0]);
        GiveUp(std::string("wine cannot be started: ") + std::strerror(failure));
        return false;
    }
    // The parent keeps only its own ends, closed above, so the helper's exit shows up as end of
    // input on fromHelper_.
    pid_ = child;
    toHelper_ = input[1];
    fromHelper_ = output[0];
    return true;
}

// Sends one request line and returns one answer line, without the newline, within
// kAnswerMilliseconds; any failure gives up the channel and returns nothing.
std::optional<std::string> WineRegistryChannel::Ask(const std::string& request) {
    if (!EnsureStarted()) {
        return std::nullopt;
    }
    std::string line = request + "\n";
    // A helper that has ended must not end the module with SIGPIPE: the signal is held back
    // for this thread while writing and a pending one is taken away.
    sigset_t pipeSignal;
    // Written in a loop because write may take only part of the line.
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t written = 0;
    bool broken = false;
    while (written < line.size()) {
        ssize_t count = ::write(toHelper_, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            broken = true;
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    // On EPIPE a SIGPIPE is pending while blocked; a zero-timeout sigtimedwait takes it away
    // before the old mask comes back, or it would be delivered then.
    if (broken && errno == EPIPE) {
        timespec none{};
        ::sigtimedwait(&pipeSignal, nullptr, &none);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (broken) {
        GiveUp("the helper has ended");
        return std::nullopt;
    }

    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMilliseconds);
    for (;;) {
        // Bytes after the first newline stay in received_ for the next call.
        if (auto end = received_.find('\n'); end != std::string::npos) {
            std::string answer = received_.substr(0, end);
            received_.erase(0, end + 1);
            return answer;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            GiveUp("the helper did not answer in time");
            return std::nullopt;
        }
        pollfd watch{fromHelper_, POLLIN, 0};
        int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char buffer[4096];
        // A timed-out poll reads nothing and loops back to the deadline check; a readable
        // descriptor that reads 0 or less means the helper closed its output.
        ssize_t count = ready > 0 ? ::read(fromHelper_, buffer, sizeof buffer) : 0;
        if (ready > 0 && count <= 0) {
            GiveUp("the helper has ended");
            return std::nullopt;
        }
        received_.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
}

// Sends "get ROOT key name". The outer optional is empty when the channel failed, and the inner
// one is empty when the helper answered "none".
std::optional<std::optional<RegistryValue>>
WineRegistryChannel::Query(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    auto answer = Ask(std::string("get ") + RootName(root) + " " + Hex(keyPath) + " " + Hex(name));
    if (!answer) {
        return std::nullopt;
    }
    if (*answer == "none") {
        return std::optional<RegistryValue>();
    }
    std::istringstream words(*answer);
    std::string kind;
    unsigned long type = 0;
    std::string data;
    // The expected answer is "value TYPE HEXDATA", with the type in decimal, as SetValue sends it.
    if (words >> kind >> type >> data && kind == "value") {
        if (auto bytes = FromHex(data)) {
            return std::optional<RegistryValue>(FromStored({type, *bytes}));
        }
    }
    // Any other answer is treated as a broken helper, quoting at most 40 characters of it.
    GiveUp("the helper answered \"" + answer->substr(0, 40) + "\"");
    return std::nullopt;
}

std::optional<bool> WineRegistryChannel::KeyExists(RegistryRoot root, std::string_view keyPath) {
    auto answer = Ask(std::string("key ") + RootName(root) + " " + Hex(keyPath));
    if (!answer) {
        return std::nullopt;
    }
    // Any answer other than "yes" counts as no key.
    return *answer == "yes";
}

std::optional<bool> WineRegistryChannel::CreateKey(RegistryRoot root, std::string_view keyPath) {
    auto answer = Ask(std::string("create ") + RootName(root) + " " + Hex(keyPath));
    if (!answer) {
        return std::nullopt;
    }
    return *answer == "ok";
}

std::optional<bool> WineRegistryChannel::SetValue(RegistryRoot root, std::string_view keyPath,
                                                  std::string_view name,
                                                  const RegistryValue& value) {
    // A value with no storable form is refused without asking the helper, so the caller sees false
    // rather than a channel failure.
    auto stored = ToStored(value);
    if (!stored) {
        return false;
    }
    auto answer = Ask(std::string("set ") + RootName(root) + " " + Hex(keyPath) + " " + Hex(name) +
                      " " + std::to_string(stored->type) + " " + Hex(stored->bytes));
    if (!answer) {
        return std::nullopt;
    }
    return *answer == "ok";
}

// Records why, tells that the registry files are used instead, and stops the helper; the non-empty
// problem then blocks every restart.
void WineRegistryChannel::GiveUp(const std::string& why) {
    problem_ = "the Wine registry helper " + helper_.string() + ": " + why +
               "; the registry files are used instead";
    Stop();
}

// Closing the input lets the helper end; it is then polled every 10 ms for up to 2 s, and killed
// and reaped if it is still running.
void WineRegistryChannel::Stop() {
    if (toHelper_ >= 0) {
        ::close(toHelper_); // the helper ends when its input ends
        toHelper_ = -1;
    }
    if (fromHelper_ >= 0) {
        ::close(fromHelper_);
        fromHelper_ = -1;
    }
    if (pid_ <= 0) {
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + kHelperEndWait;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reset whether the helper was reaped, killed or waitpid failed, so Stop is harmless to call
    // again, as the destructor does.
    pid_ = -1;
}

} // namespace brook
