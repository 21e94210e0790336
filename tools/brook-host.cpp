// brook-host: a stand-in for the host water-testing programs. Installed into the application
// folder as Runnel.exe and Freshet.exe it plays the scan the module asks for; run by name it
// installs the sample data, drives the module with request files and closes it.

#include "app/BatchOperator.h"
#include "app/Module.h"
#include "host/HostProtocol.h"
#include "platform/BitmapFile.h"
#include "platform/InstanceLock.h"
#include "platform/Machine.h"
#include "platform/ProgramFiles.h"
#include "platform/SaneScan.h"
#include "platform/WineServer.h"
#include "scanner/ScannerSession.h"
#include "settings/SettingKeys.h"
#include "vb/VbText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Printed to stdout for --help, and to stderr after an option error, a missing request argument or
// an unknown command.
constexpr const char* kUsage = R"(Usage: brook-host install [--force] [--data DIR] [--wine]
       brook-host request LINE --tray FILE [--tray FILE2] [--file 1|2] [--timeout S]
       brook-host close [--timeout S]

A stand-in for the host programs, for demos, tests and stations without the real host. The
prefix is $BROOK_PREFIX, as for brookscan; the application folder is the module's.

  install   puts the sample catalogue (kept when one is there, unless --force), the
            instruction texts and the sample scanner files in place, and makes Runnel.exe and
            Freshet.exe in the application folder links to this program
            --wine: the prefix is a Wine prefix with a Windows host: Runnel.exe and
            Freshet.exe are the Windows stand-in host (brook-host-win.exe), and
            brookscan.exe in the application folder starts this build's brookscan on this
            prefix, for a Windows program that starts the module by a Windows path
  request   waits for the running module's ready file GOTEST.txt (one made since that module
            started, not one an earlier run left), queues the trays (the host's next
            scans), writes GoScan.txt holding LINE (or GoScan1.txt / GoScan2.txt with --file),
            waits for a new results.txt and prints it byte for byte; exit 1 when the timeout
            (default 120 s) runs out first
  close     writes Close.txt, waits until the module has ended and prints the host command
            it started again, with its window state

Started as Runnel.exe or Freshet.exe (by the module) it appends its command line, window
state and working folder to brook-host.log in the application folder and, for a scan
("CLDR" without "-e"), writes testoff.bmp whole: the next tray of the folder hostscans
(oldest name first, removed when used), else a scan from the SANE device named by a line
"device=NAME" in brook-host.ini, or else the one the operator chose in the module's scanner
check (ScannerDevice under HKEY_LOCAL_MACHINE\Software\BrookIII), else a blank white tray.
)";

// The size of the blank tray written when no queued tray or scanner image is available.
constexpr int kWhiteTrayWidth = 220;
constexpr int kWhiteTrayHeight = 324;
// Every wait in this program checks its file or lock at this interval until its deadline.
constexpr auto kPoll = std::chrono::milliseconds(50);

// A file of the folder whose name matches without regard to case, as the module's are.
std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name) {
    // A missing or unreadable folder ends the loop at once, so the result is nullopt; when names
    // differ only in case, the first one the listing yields is returned.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (brook::vb::LCase(entry.path().filename().string()) == brook::vb::LCase(name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Writes to a sibling file named after this process id, then renames it over the target, so a
// program polling for the file sees either nothing or the whole content.
bool WriteWhole(const fs::path& file, const std::string& content) {
    fs::path temporary = file;
    temporary += ".brook-host-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // The flush result is checked before the stream closes, so a failed write returns false
        // and the rename is skipped.
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    return !error;
}

std::string Now() {
    std::time_t now = std::time(nullptr);
    char text[32];
    // A local time stamp to the second, used only for the log line.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    return text;
}

// The module's own view of the prefix: its application and Windows folders.
struct Places {
    // Opens the prefix from BROOK_PREFIX with the registry in DryRun mode; members are built in
    // declaration order, so the module gets a machine and person that already exist.
    brook::Machine machine{brook::Prefix::FromProcessEnvironment(), brook::Registry::Mode::DryRun};
    brook::BatchOperator person{std::cerr, false};
    brook::Module module{machine, person};

    // Callers read module.config after this, so the folders are those the module sets up for an
    // empty command line.
    Places() { module.startUp.ReadCommandLine(""); }
    std::optional<fs::path> Host(const std::string& windowsPath) {
        return machine.files.HostPath(windowsPath);
    }
    std::optional<fs::path> AppFolder() {
        // The folder is created first, so a path returned here names a folder that exists; nullopt
        // means the Windows path has no host path.
        machine.files.CreateFolders(module.config.gAppFolder);
        return Host(module.config.gAppFolder);
    }
};

// ---- the stand-in host, as the module starts it ----

void Log(const fs::path& appFolder, const std::string& program,
         const std::vector<std::string>& args) {
    // The window state is whatever BROOK_WINDOW_STATE holds, or "-" when it is unset.
    const char* state = std::getenv("BROOK_WINDOW_STATE");
    std::error_code error;
    // Opened for appending, so each start adds one line; if the working folder cannot be read, the
    // error leaves an empty path in the line.
    std::ofstream(appFolder / brook::host::kLogFile, std::ios::app)
        << brook::host::LogLine(Now(), state ? state : "-", fs::current_path(error).string(),
                                program, args)
        << '\n';
}

std::optional<fs::path> NextQueuedTray(const fs::path& appFolder) {
    // Only regular files count, and a missing queue folder gives nullopt.
    std::vector<fs::path> trays;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(appFolder / brook::host::kQueueFolder, error)) {
        if (entry.is_regular_file()) {
            trays.push_back(entry.path());
        }
    }
    if (trays.empty()) {
        return std::nullopt;
    }
    // The smallest path sorts first, so the order the tray names sort in is the order trays are
    // used.
    return *std::min_element(trays.begin(), trays.end());
}

std::optional<std::string> ConfiguredDevice(const fs::path& appFolder) {
    auto ini = FindInFolder(appFolder, "brook-host.ini");
    if (!ini) {
        return std::nullopt;
    }
    std::ifstream in(*ini);
    for (std::string line; std::getline(in, line);) {
        // A trailing carriage return is dropped, so an ini file with Windows line endings still
        // matches.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The first "device=" line with a non-empty name wins; "device=" alone is passed over.
        if (line.rfind("device=", 0) == 0 && line.size() > 7) {
            return line.substr(7);
        }
    }
    return std::nullopt;
}

// The scanner the operator chose in the module's scanner check, kept in the machine registry.
std::optional<std::string> ChosenDevice() {
    brook::Machine machine{brook::Prefix::FromProcessEnvironment(), brook::Registry::Mode::DryRun};
    auto chosen =
        machine.registry.Query(brook::RegistryRoot::LocalMachine, brook::keys::kProductKey,
                               brook::ScannerSession::kDefaultDeviceValue);
    // Absent, non-string or empty values give nullopt, so Scan falls back to the white tray.
    if (!chosen || !chosen->IsString() || chosen->Text().empty()) {
        return std::nullopt;
    }
    return chosen->Text();
}

int Scan(const fs::path& appFolder) {
    fs::path image = appFolder / brook::host::kImageFile;
    // Every source is first written here and renamed onto the image at the end, so the module
    // never reads a half-written image.
    fs::path temporary = appFolder / (std::string(brook::host::kImageFile) + ".brook-host-" +
                                      std::to_string(::getpid()));
    std::error_code error;
    if (auto tray = NextQueuedTray(appFolder)) {
        // The queued tray is removed only after a successful copy, so a failed copy leaves it
        // queued for the next scan.
        fs::copy_file(*tray, temporary, fs::copy_options::overwrite_existing, error);
        if (!error) {
            fs::remove(*tray, error);
        }
    } else {
        brook::Bitmap picture;
        std::string why;
        auto device = ConfiguredDevice(appFolder);
        if (!device) {
            // The ini file's device takes precedence over the one chosen in the module's scanner
            // check.
            device = ChosenDevice();
        }
        if (device) {
            if (auto scanned = brook::ScanWithSane(*device, why)) {
                picture = *scanned;
            } else {
                // A failed scan is reported but is not fatal; the empty picture then becomes the
                // white tray below.
                std::cerr << "brook-host: " << *device << ": " << why << "; a white tray instead\n";
            }
        }
        // Empty pixels mean there was no device or the scan failed; the tray is then filled white,
        // pixel by pixel.
        if (picture.pixels.empty()) {
            picture.width = kWhiteTrayWidth;
            picture.height = kWhiteTrayHeight;
            picture.pixels.assign(static_cast<std::size_t>(kWhiteTrayWidth) * kWhiteTrayHeight,
                                  0x00FFFFFF);
        }
        if (!brook::SaveBmpFile(picture, temporary)) {
            // A save failure is turned into an error code, so it is reported on the same path as a
            // failed copy or rename.
            error = std::make_error_code(std::errc::io_error);
        }
    }
    if (!error) {
        fs::rename(temporary, image, error);
    }
    if (error) {
        std::cerr << "brook-host: cannot write " << image << ": " << error.message() << '\n';
        return 1;
    }
    return 0;
}

int PlayHost(const std::string& program, const std::vector<std::string>& args) {
    std::error_code error;
    // The application folder is the folder of the path this program was started by, made absolute
    // against the current folder.
    fs::path appFolder = fs::absolute(fs::path(program).parent_path(), error);
    std::string name = fs::path(program).filename().string();
    Log(appFolder, name, args);
    // Every start is logged; only the starts that IsScan judges to be scans write an image, and
    // every other start ends at once with 0.
    return brook::host::IsScan(args) ? Scan(appFolder) : 0;
}

// ---- the commands ----

using Options = brook::host::Options;

bool CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    // Existing files are overwritten, so a reinstall refreshes the texts in place; the reported
    // result is the copy's.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
        std::cerr << "brook-host: cannot copy " << from << " to " << to << ": " << error.message()
                  << '\n';
    }
    return !error;
}

// Runnel.exe and Freshet.exe are this program, which plays the host by the name it is
// started under.
bool LinkHosts(const fs::path& self, const fs::path& appFolder) {
    std::error_code error;
    for (const char* name : {"Runnel.exe", "Freshet.exe"}) {
        fs::path link = appFolder / name;
        // An existing file of that name is removed first, since create_symlink fails when the path
        // exists; the link attempt then sets error afresh.
        fs::remove(link, error);
        fs::create_symlink(self, link, error);
        if (error) {
            std::cerr << "brook-host: cannot make " << link << ": " << error.message() << '\n';
            return false;
        }
    }
    return true;
}

std::optional<fs::path> Companion(const std::string& name) {
    // Looks beside the running program; on failure it prints the reason and returns nullopt.
    auto found = brook::ProgramFiles::Companion(name);
    if (!found) {
        std::cerr << "brook-host: no " << name << " beside "
                  << brook::ProgramFiles::RunningProgram().string()
                  << " (it is built when mingw-w64 is installed)\n";
    }
    return found;
}

// Quoted for the shell, whatever the path holds.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Each single quote becomes '\'' (close, escaped quote, reopen), so it's comes out as
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The Windows stand-in host as Runnel.exe and Freshet.exe, and brookscan.exe: Wine runs a
// Linux program named by a Windows path, so a Windows host starts the module through it.
bool InstallWindowsHost(const fs::path& appFolder) {
    auto windowsHost = Companion("brook-host-win.exe");
    auto module = Companion("brookscan");
    // Both companions must exist before anything in the folder is changed.
    if (!windowsHost || !module) {
        return false;
    }
    auto prefix = brook::Prefix::FromProcessEnvironment();
    // Checked before any write, so a prefix that is not a Wine prefix leaves the folder untouched.
    if (!brook::WineServer::IsWinePrefix(prefix.Root())) {
        std::cerr << "brook-host: " << prefix.Root().string()
                  << " is not a Wine prefix (make it with WINEPREFIX=... wineboot -i)\n";
        return false;
    }
    std::error_code error;
    for (const char* name : {"Runnel.exe", "Freshet.exe"}) {
        fs::path host = appFolder / name;
        fs::remove(host, error); // a link left by a Linux install is not written through
        // No overwrite option is given, so the copy relies on the removal just before.
        fs::copy_file(*windowsHost, host, error);
        if (error) {
            std::cerr << "brook-host: cannot make " << host << ": " << error.message() << '\n';
            return false;
        }
    }
    fs::path launcher = appFolder / "brookscan.exe";
    // The script sets BROOK_PREFIX to this prefix and replaces itself with brookscan, passing on
    // every argument the Windows host gave.
    std::string script =
        "#!/bin/sh\n"
        "# Made by \"brook-host install --wine\": a Windows host starts the module "
        "by this file's Windows path.\n"
        "BROOK_PREFIX=" +
        ShellQuoted(prefix.Root().string()) + " exec " + ShellQuoted(module->string()) +
        " \"$@\"\n";
    fs::remove(launcher, error);
    if (!WriteWhole(launcher, script)) {
        std::cerr << "brook-host: cannot write " << launcher << '\n';
        return false;
    }
    // Full rights for the owner and read and execute for everyone else, so the script can be run;
    // a failure here makes the function return false after the success message.
    fs::permissions(launcher,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    std::cout << "installed the Windows stand-in host as Runnel.exe and Freshet.exe, and "
              << launcher.string() << " for " << module->string() << '\n';
    return !error;
}

// The sample data: ../share/brookscan beside an installed brook-host, else the build tree's.
fs::path SampleData() {
    std::error_code error;
    fs::path installed = brook::ProgramFiles::InstalledData();
    // The installed copy is used only when its catalogue file exists; otherwise the build tree's
    // BROOK_SAMPLE_DATA path is used.
    if (fs::is_regular_file(installed / "speedsys" / "AllStrips.mdb", error)) {
        return installed;
    }
    return BROOK_SAMPLE_DATA;
}

int Install(const Options& options) {
    // --data replaces the sample folder entirely.
    fs::path data = options.data ? fs::path(*options.data) : SampleData();
    Places places;
    auto appFolder = places.AppFolder();
    auto windows = places.Host(places.module.config.gWinDir);
    // The first three characters of the Windows folder give the drive root; C:\WINDOWS, for
    // example, gives C:\.
    auto driveRoot = places.Host(places.module.config.gWinDir.substr(0, 3));
    if (!appFolder || !windows || !driveRoot) {
        std::cerr << "brook-host: the application or Windows folder cannot be used\n";
        return 1;
    }
    std::error_code error;
    fs::path catalogue = *appFolder / "speedsys" / "AllStrips.mdb";
    // Looked up without regard to case, so a catalogue of other casing is kept, or overwritten
    // under its own name rather than duplicated.
    auto existing = FindInFolder(*appFolder / "speedsys", "AllStrips.mdb");
    if (existing && !options.force) {
        std::cout << "kept the catalogue " << existing->string() << '\n';
    } else {
        fs::create_directories(catalogue.parent_path(), error);
        fs::copy_file(data / "speedsys" / "AllStrips.mdb", existing.value_or(catalogue),
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << "brook-host: cannot install the catalogue: " << error.message() << '\n';
            return 1;
        }
        std::cout << "installed the sample catalogue " << catalogue.string() << '\n';
    }
    // The first failed copy skips the trees after it; installation goes on, and the failure only
    // makes the exit code 1.
    bool copied = CopyTree(data / "engtxt", *appFolder / "engtxt") &&
                  CopyTree(data / "scanner" / "WINDOWS", *windows) &&
                  CopyTree(data / "scanner" / "ava6plusg", *driveRoot / "ava6plusg");
    // The scan utility's folders the start sequence copies profiles into.
    for (const char* folder : {"C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS"}) {
        // Created, even though empty, so the start sequence has a folder to copy profiles into.
        places.machine.files.CreateFolders(folder);
    }
    // A folder under the Windows folder that must exist before the scanner files are used.
    places.machine.files.CreateFolders(places.module.config.gWinDir + "\\twain_32\\fjscan32");
    fs::path self = brook::ProgramFiles::RunningProgram();
    // A failure here ends the install at once, while a failed copy is only reported through the
    // final exit code.
    bool hosts = options.wine ? InstallWindowsHost(*appFolder) : LinkHosts(self, *appFolder);
    if (!hosts) {
        return 1;
    }
    std::cout << "installed the instruction texts, the sample scanner files and Runnel.exe, "
                 "Freshet.exe in "
              << appFolder->string() << '\n';
    return copied ? 0 : 1;
}

// The module's ready file, made since the running module started. Strictly later: the file
// system's clock is coarse, and a ready file left by an earlier run can carry the same time as
// the lock taken just after it.
bool FreshReadyFile(const fs::path& appFolder, const fs::path& lock) {
    auto ready = FindInFolder(appFolder, brook::host::kReadyFile);
    auto since = brook::InstanceLock::HeldSince(lock);
    std::error_code error;
    // A missing ready file, a missing lock time or an unreadable file time each count as not
    // ready.
    return ready && since && fs::last_write_time(*ready, error) > *since && !error;
}

int NextTrayNumber(const fs::path& queue) {
    // One past the highest number already queued, and at least 1, so new trays sort after any
    // leftovers; with trays 1 and 3 queued it gives 4.
    int next = 1;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(queue, error)) {
        next = std::max(next, brook::host::QueuedTrayNumber(entry.path().filename().string()) + 1);
    }
    return next;
}

int Request(const Options& options) {
    // positional[0] is the command word that main put back, so a size of 2 means exactly one LINE.
    if (options.positional.size() != 2 || options.trays.empty()) {
        std::cerr << "brook-host: request needs LINE and at least one --tray FILE\n" << kUsage;
        return 2;
    }
    Places places;
    auto appFolder = places.AppFolder();
    if (!appFolder) {
        std::cerr << "brook-host: the application folder cannot be used\n";
        return 1;
    }
    // The timeout may be fractional (0.5 gives 500 ms), and this one deadline covers both the wait
    // for the ready file and the wait for the results.
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
    // As a host does, wait for the module's ready file before asking: one made by the module
    // that runs now, not one an earlier run left behind.
    const fs::path lock = places.machine.files.GetPrefix().InstanceLockFile();
    while (!FreshReadyFile(*appFolder, lock)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::cerr << "brook-host: the module is not ready (no GOTEST.txt of a running module "
                      << "in " << appFolder->string() << ") after " << options.timeoutSeconds
                      << " s\n";
            return 1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    fs::path queue = *appFolder / brook::host::kQueueFolder;
    std::error_code error;
    fs::create_directories(queue, error);
    int number = NextTrayNumber(queue);
    for (const auto& tray : options.trays) {
        // Trays are numbered one after another in the order given, so the host scans them in that
        // order.
        fs::copy_file(tray, queue / brook::host::QueuedTrayName(number++),
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << "brook-host: cannot queue " << tray << ": " << error.message() << '\n';
            return 1;
        }
    }
    // The old results are removed before the request is written, so only the answer to this
    // request can end the wait below.
    if (auto old = FindInFolder(*appFolder, brook::host::kResultsFile)) {
        fs::remove(*old, error);
    }
    // RequestFor chooses the file name from --file and holds LINE as its content.
    auto request = brook::host::RequestFor(options.positional[1], options.file);
    if (!WriteWhole(*appFolder / request.name, request.content)) {
        std::cerr << "brook-host: cannot write " << request.name << '\n';
        return 1;
    }
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto results = FindInFolder(*appFolder, brook::host::kResultsFile)) {
            std::ifstream in(*results, std::ios::binary);
            // rdbuf copies the file byte for byte, with no line-ending changes.
            std::cout << in.rdbuf() << std::flush;
            return 0;
        }
        std::this_thread::sleep_for(kPoll);
    }
    std::cerr << "brook-host: no results.txt in " << appFolder->string() << " after "
              << options.timeoutSeconds << " s\n";
    return 1;
}

std::string ReadLog(const fs::path& appFolder) {
    // A missing log reads as empty text, which counts as zero lines.
    std::ifstream in(appFolder / brook::host::kLogFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Close(const Options& options) {
    Places places;
    auto appFolder = places.AppFolder();
    if (!appFolder) {
        std::cerr << "brook-host: the application folder cannot be used\n";
        return 1;
    }
    // Lines logged before the close request are counted first, so only a host start after it is
    // reported.
    std::size_t before = brook::host::LineCount(ReadLog(*appFolder));
    // The file is empty; its presence alone asks the module to close.
    if (!WriteWhole(*appFolder / brook::host::kCloseFile, "")) {
        std::cerr << "brook-host: cannot write Close.txt\n";
        return 1;
    }
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
    fs::path lockFile = places.machine.files.GetPrefix().InstanceLockFile();
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        // A new lock object each round; acquiring it succeeds only once the running module no
        // longer holds it.
        brook::InstanceLock lock(lockFile);
        ended = lock.TryAcquire();
        if (!ended) {
            std::this_thread::sleep_for(kPoll);
        }
    }
    if (!ended) {
        std::cerr << "brook-host: the module is still running after " << options.timeoutSeconds
                  << " s\n";
        return 1;
    }
    // The host the module started last may log a moment after the module has gone.
    while (std::chrono::steady_clock::now() < deadline) {
        // ReturnAfter looks only at log lines past the count taken before Close.txt was written.
        if (auto relaunch = brook::host::ReturnAfter(ReadLog(*appFolder), before)) {
            std::cout << *relaunch << '\n';
            return 0;
        }
        std::this_thread::sleep_for(kPoll);
    }
    std::cerr << "brook-host: the module ended without starting the host again\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The name the program was started under decides its role: either host name plays the host,
    // and any other name takes a command.
    std::string program = argv[0];
    std::vector<std::string> words(argv + 1, argv + argc);
    // Lowercased, so the case of the link name does not matter.
    std::string name = brook::vb::LCase(fs::path(program).filename().string());
    try {
        if (name == "runnel.exe" || name == "freshet.exe") {
            return PlayHost(program, words);
        }
        if (words.empty() || words[0] == "--help" || words[0] == "-h") {
            std::cout << kUsage;
            // No arguments is a usage error and returns 2; asking for help returns 0.
            return words.empty() ? 2 : 0;
        }
        std::string error;
        // Options are parsed from the words after the command; the command is then put back as
        // positional[0], so that positional[1] is LINE for request.
        auto options = brook::host::ParseOptions({words.begin() + 1, words.end()}, error);
        if (!options) {
            std::cerr << "brook-host: " << error << '\n' << kUsage;
            return 2;
        }
        options->positional.insert(options->positional.begin(), words[0]);
        if (words[0] == "install") {
            return Install(*options);
        }
        if (words[0] == "request") {
            return Request(*options);
        }
        if (words[0] == "close") {
            return Close(*options);
        }
        std::cerr << "brook-host: unknown command " << words[0] << '\n' << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "brook-host: " << error.what() << '\n';
        return 1;
    }
}
