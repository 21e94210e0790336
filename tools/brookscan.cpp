// brookscan: the scanner module, started by the host program with up to ten words.

#include "app/AnswersOperator.h"
#include "app/BatchOperator.h"
#include "app/ConfigReport.h"
#include "app/Module.h"
#include "platform/Machine.h"
#include "platform/StopSignals.h"
#include "platform/StoppingClock.h"
#include "platform/SystemClock.h"
#include "platform/Terminal.h"
#include "ui/QtOperator.h"
#include "ui/QtScreen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The usage text is printed to standard output for --help, and to standard error after an unknown
// option or an --answers with no FILE, in both of those cases with exit status 2.
constexpr const char* kUsage = R"(Usage: brookscan [WORD...]
       brookscan --answers FILE [WORD...]
       brookscan --config [WORD...]
       brookscan --set-access-password
       brookscan --help | --version

Reads dipped reagent test strips for the host water-testing program. The host starts it
with up to ten words:
  word 1  scanner kind 0-6 (its first character); a trailing P selects customer-profile mode
  word 2  sanitizer code (1 chlorine, 2 bromine, 3 biguanide; 5 and above are kept)
  word 3  1 when a Borate strip is wanted
  word 4  1 or True to skip the strip development timer

Options:
  --answers FILE          take the operator's answers from FILE instead of windows (for
                          unattended stations, demos and tests): one per line, in the order
                          the questions come; blank lines and lines starting with # are
                          passed over:
                            continue | calibrate | strips   the launcher's buttons
                            yes | no                        a Yes/No question
                            ok                              a message; EXIT of the
                                                            approved-strips window
                            input TEXT | cancel             an input box
                            button N                        the module's message box
                            password TEXT | cancel          the password prompt
                            choose N | choose NAME | cancel the Strip Selection window or
                                                            the scanner choice (N from 1)
                            scan                            the development timer
                          Each question and its answer go to standard error. A question
                          whose answer does not fit, or no answer left: a message naming the
                          question and exit status 3. When the main window's load returns
                          (calibration mode, or the cycle's error path), the module closes
                          as CLOSE does.
  --config [WORD...]      print the start-up state these words lead to, one name=value per
                          line; writes nothing and opens no window
  --set-access-password   read a new access password from standard input and store its hash
                          (machine registry, system.reg of the prefix)
  --help                  show this text
  --version               show the version

Signals:
  SIGTERM, SIGINT and SIGHUP end the module in order within about a second: a request in
  flight is abandoned (no file is left half written), the ready file GOTEST.txt is removed,
  an empty Close.txt tells the host the module has gone, and the exit status is 128 plus the
  signal's number (143, 130, 129). The host program is not started again.

Environment:
  BROOK_PREFIX   the folder standing in for the Windows machine: drive C: is drive_c inside
                 it, the registry is system.reg and user.reg (default: $WINEPREFIX, a Wine
                 prefix, when that is set; else $XDG_DATA_HOME/brook/prefix, or
                 ~/.local/share/brook/prefix)
)";

// How often a window's event loop looks for a stop signal.
constexpr int kStopLookMilliseconds = 200;

// Joins the words from index `from` onward with single spaces and returns an empty string when
// `from` is at or past the end. For example, {"brookscan", "--config", "3", "1"} from 2 gives "3
// 1". Callers pick `from` so that the program name and their own option words are left out.
std::string JoinWords(const std::vector<std::string>& words, std::size_t from) {
    std::string line;
    for (std::size_t i = from; i < words.size(); ++i) {
        // The space goes only before the second and later words, so the line has no leading or
        // trailing space.
        line += (i > from ? " " : "") + words[i];
    }
    return line;
}

// Each problem the registry collected goes to standard error on its own line. Nothing here changes
// the registry files.
void ReportRegistryProblems(const brook::Registry& registry) {
    for (const auto& problem : registry.Problems()) {
        std::cerr << "brookscan: " << problem
                  << " (the line is ignored; the file is not rewritten)\n";
    }
}

void WarnIfAppFolderMissing(const brook::Module& module, const brook::FileSystem& files) {
    // The host path is added to the message only when HostPath yields one, so the warning still
    // names the folder when it has no host counterpart.
    if (!files.FolderExists(module.config.gAppFolder)) {
        auto host = files.HostPath(module.config.gAppFolder);
        std::cerr << "brookscan: the application folder " << module.config.gAppFolder
                  << " does not exist" << (host ? " (" + host->string() + ")" : std::string())
                  << "; set \"AppFolder\" under HKEY_LOCAL_MACHINE\\Software\\BrookIII\n";
    }
}

// Builds a Module on a machine whose registry is in DryRun mode, with a batch operator writing to
// standard error. It prepares the start-up state without running start-up, then prints the report
// to standard output. It always returns 0; registry problems and a missing application folder are
// only warned about.
int PrintConfig(const std::vector<std::string>& words) {
    brook::Machine machine(brook::Prefix::FromProcessEnvironment(), brook::Registry::Mode::DryRun);
    brook::BatchOperator person(std::cerr, false);
    brook::Module module(machine, person);
    // Index 2 skips the program name and "--config", so the host's words are read as they would be
    // in a normal start.
    module.startUp.PrepareState(JoinWords(words, 2));
    std::cout << brook::ConfigReport(module.config, module.choices);
    ReportRegistryProblems(machine.registry);
    WarnIfAppFolderMissing(module, machine.files);
    return 0;
}

// The prefix folder must exist before the registry files are opened. A failure to create it
// returns 1 before any prompt is shown.
int SetAccessPassword() {
    brook::Prefix prefix = brook::Prefix::FromProcessEnvironment();
    std::string why;
    if (!prefix.EnsureExists(&why)) {
        std::cerr << "brookscan: " << why << '\n';
        return 1;
    }
    auto password = brook::ReadSecretLine("New access password: ");
    // The password is asked twice only at a terminal. Piped input is read once, so a script can
    // supply a single line.
    if (password && brook::StandardInputIsTerminal()) {
        auto again = brook::ReadSecretLine("Repeat the new access password: ");
        if (!again || *again != *password) {
            std::cerr << "brookscan: the two passwords differ; nothing was changed\n";
            return 1;
        }
    }
    // This check runs after the repeat. A missing first read skips the repeat and ends here, as
    // does an empty line.
    if (!password || password->empty()) {
        std::cerr << "brookscan: no password given; nothing was changed\n";
        return 1;
    }
    brook::Registry registry(prefix.SystemRegistryFile(), prefix.UserRegistryFile(),
                             brook::Registry::Mode::Live);
    brook::AccessPassword access(registry);
    // The registry is opened in Live mode only for this call. When storing fails, the registry's
    // own problems are listed before the file path is named.
    if (!access.SetNew(*password)) {
        ReportRegistryProblems(registry);
        std::cerr << "brookscan: the access password could not be stored in "
                  << prefix.SystemRegistryFile().string() << '\n';
        return 1;
    }
    std::cout << "The access password was changed.\n";
    return 0;
}

// A stop signal ends the module in order where it next waits: said on standard error, then
// the ready file withdrawn and the host told (ShutDown::EndOnSignal).
void EndInOrderOnStop(brook::StoppingClock& clock, brook::Module& module) {
    // The callback gets the signal's number, prints the notice and flushes it so it appears before
    // the module's shut-down steps. The module is captured by reference.
    clock.OnStop([&module](int signal) {
        std::cerr << "brookscan: stopped by " << brook::StopSignals::Name(signal)
                  << "; the ready file is withdrawn and Close.txt left empty for the host\n"
                  << std::flush;
        module.shutDown.EndOnSignal(signal);
    });
}

int RunModule(int argc, char** argv, const std::vector<std::string>& words) {
    // The Qt application is created before every other local, so it outlives the screen, operator
    // and timer made after it.
    QApplication application(argc, argv);
    brook::Prefix prefix = brook::Prefix::FromProcessEnvironment();
    brook::StopSignals stopSignals;
    brook::SystemClock systemClock;
    // The stopping clock wraps the system clock and asks the stop signals whether one is pending.
    // The module's waits therefore notice a signal.
    brook::StoppingClock clock(systemClock, [&stopSignals] { return stopSignals.Pending(); });
    brook::QtScreen screen;
    // The machine holds pointers to `clock` and `screen`. Both are declared earlier, so they
    // outlive it.
    brook::Machine machine(prefix, brook::Registry::Mode::Live,
                           {.clock = &clock, .screen = &screen});
    brook::QtOperator person(machine.files, clock);
    std::string why;
    // In this mode the failure is shown in a window rather than on standard error, and the result
    // is exit status 1.
    if (!prefix.EnsureExists(&why)) {
        person.ShowMessage("The module's data folder cannot be created: " + why, "");
        return 1;
    }
    brook::Registry& registry = machine.registry;
    brook::Module module(machine, person);
    EndInOrderOnStop(clock, module);
    // A window waits in Qt's event loop, not in the module's waits: it looks there too.
    QTimer stopWatch;
    // Every 200 milliseconds the timer makes the clock check for a stop, so a signal is acted on
    // even while a Qt window holds the thread.
    QObject::connect(&stopWatch, &QTimer::timeout, [&clock] { clock.CheckNow(); });
    stopWatch.start(kStopLookMilliseconds);
    // Both registry roots are queried before Problems() is read below.
    registry.KeyExists(brook::RegistryRoot::LocalMachine, "");
    registry.KeyExists(brook::RegistryRoot::CurrentUser, "");
    // A second copy only says that it is running (start-up does that): the registry's
    // problems are this copy's to tell once it holds the lock.
    if (module.instanceLock.TryAcquire() && !registry.Problems().empty()) {
        std::string text = "Some registry lines could not be read and are ignored; the files "
                           "concerned will not be changed:";
        for (const auto& problem : registry.Problems()) {
            text += "\n" + problem;
        }
        person.ShowMessage(text, "");
    }
    try {
        // Index 1 passes every word after the program name. Any exception withdraws the ready file
        // and is rethrown, so main reports a std::exception with status 1.
        module.startUp.RunStartUp(JoinWords(words, 1));
    } catch (...) {
        module.shutDown.WithdrawReadyFile();
        throw;
    }
    return 0;
}

} // namespace

// The module with the operator's answers from a file: no window opens, so no display is needed.
int RunWithAnswers(int argc, char** argv, const std::vector<std::string>& words) {
    // Fewer than three words means nothing follows --answers. It is treated as a usage error with
    // status 2, like an unknown option.
    if (words.size() < 3) {
        std::cerr << "brookscan: --answers needs a FILE\n" << kUsage;
        return 2;
    }
    // A core application is enough here because no window is created in this path.
    QCoreApplication application(argc, argv);
    brook::Prefix prefix = brook::Prefix::FromProcessEnvironment();
    std::string why;
    if (!prefix.EnsureExists(&why)) {
        std::cerr << "brookscan: the module's data folder cannot be created: " << why << '\n';
        return 1;
    }
    // The outer try catches only Unanswered. Because it encloses every object, the module and
    // machine are destroyed before the message is printed. Other exceptions go on to main.
    try {
        // The operator reads its answers from words[2] and echoes each question and answer to
        // standard error.
        brook::AnswersOperator person(words[2], std::cerr);
        brook::StopSignals stopSignals;
        brook::SystemClock systemClock;
        brook::StoppingClock clock(systemClock, [&stopSignals] { return stopSignals.Pending(); });
        brook::Machine machine(prefix, brook::Registry::Mode::Live, {.clock = &clock});
        brook::Module module(machine, person);
        EndInOrderOnStop(clock, module);
        // Unlike the window path, the registry is queried and its problems reported only when this
        // copy holds the instance lock.
        if (module.instanceLock.TryAcquire()) {
            machine.registry.KeyExists(brook::RegistryRoot::LocalMachine, "");
            machine.registry.KeyExists(brook::RegistryRoot::CurrentUser, "");
            ReportRegistryProblems(machine.registry);
        }
        try {
            // Index 3 skips the program name, "--answers" and FILE, leaving the host's words.
            module.startUp.RunStartUp(JoinWords(words, 3));
        } catch (...) {
            module.shutDown.WithdrawReadyFile();
            throw;
        }
    } catch (const brook::AnswersOperator::Unanswered& unanswered) {
        std::cerr << "brookscan: " << unanswered.what() << '\n';
        // Status 3 sets this case apart from usage errors (2) and other failures (1).
        return 3;
    }
    return 0;
}

int main(int argc, char** argv) {
    // Dispatch looks only at the first word after the program name. Each handler gets the full
    // list and skips its own option words.
    std::vector<std::string> words(argv, argv + argc);
    // With no words the first word is empty, so the run falls through to the normal window start.
    std::string first = words.size() > 1 ? words[1] : "";
    try {
        if (first == "--help" || first == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (first == "--version") {
            // BROOK_VERSION is a macro that the build must define. It is printed before the fixed
            // text in parentheses.
            std::cout << "brookscan " << BROOK_VERSION << " (Brook Scanner 10.6 July 2023)\n";
            return 0;
        }
        if (first == "--config") {
            return PrintConfig(words);
        }
        if (first == "--answers") {
            return RunWithAnswers(argc, argv, words);
        }
        if (first == "--set-access-password") {
            return SetAccessPassword();
        }
        // Only words starting with "--" are rejected. "-h" is handled above, and any other word,
        // such as "3P", is a host word for RunModule.
        if (first.rfind("--", 0) == 0) {
            std::cerr << "brookscan: unknown option " << first << "\n" << kUsage;
            return 2;
        }
        return RunModule(argc, argv, words);
    } catch (const std::exception& error) {
        std::cerr << "brookscan: " << error.what() << '\n';
        return 1;
    }
}
