#include "platform/DetachedProgramStarter.h"

#include "platform/CommandLineResolver.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brook {
namespace {

constexpr const char* kWine = "wine";

} // namespace

bool DetachedProgramStarter::IsWindowsProgram(const std::filesystem::path& program) {
    std::ifstream file(program, std::ios::binary);
    char magic[2] = {};
    return file.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

DetachedProgramStarter::DetachedProgramStarter(const FileSystem& files,
                                               std::filesystem::path wineHelper)
    : files_(files)
    , wineHelper_(std::move(wineHelper)) {}

bool DetachedProgramStarter::Start(std::string_view commandLine, WindowState state) {
    auto resolved = ResolveCommandLine(files_, commandLine);
    if (!resolved) {
        return false;
    }
    auto program = files_.HostPath(resolved->program);
    auto folder = files_.HostPath(files_.CurrentFolder());
    if (!program || !folder) {
        return false;
    }

    // A Windows program (an "MZ" file) runs under Wine, in the prefix the module uses.
    const bool windows = IsWindowsProgram(*program);
    std::string programText = program->string();
    std::string folderText = folder->string();
    std::vector<std::string> argumentTexts;
    if (windows && !wineHelper_.empty()) {
        // The helper hands Windows the command line as it stands and the window state.
        argumentTexts = {kWine,
                         wineHelper_.string(),
                         "start",
                         std::to_string(static_cast<int>(state)),
                         files_.CurrentFolder(),
                         resolved->program,
                         std::string(commandLine)};
    } else {
        if (windows) {
            argumentTexts.emplace_back(kWine);
        }
        argumentTexts.push_back(programText);
        argumentTexts.insert(argumentTexts.end(), resolved->arguments.begin(),
                             resolved->arguments.end());
    }
    std::vector<char*> argv;
    argv.reserve(argumentTexts.size() + 1);
    for (auto& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> ownVariables{"BROOK_WINDOW_STATE=" +
                                          std::string(WindowStateName(state))};
    if (windows) {
        ownVariables.push_back("WINEPREFIX=" + files_.GetPrefix().Root().string());
    }
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view variable(*entry);
        bool replaced = std::any_of(ownVariables.begin(), ownVariables.end(), [&](const auto& own) {
            return variable.rfind(own.substr(0, own.find('=') + 1), 0) == 0;
        });
        if (!replaced) {
            envp.push_back(*entry);
        }
    }
    for (auto& own : ownVariables) {
        envp.push_back(own.data());
    }
    envp.push_back(nullptr);

    ReapEnded();
    // posix_spawn starts the program without copying the module's memory (a fork of the Qt
    // process cost a third of a request's CPU) and reports a program that cannot be run.
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    if (::posix_spawnattr_init(&attributes) != 0) {
        return false;
    }
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        ::posix_spawnattr_destroy(&attributes);
        return false;
    }
    // Its own session, so it outlives the module and its terminal; default signal handling.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    bool prepared =
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF) == 0 &&
        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        ::posix_spawn_file_actions_addchdir_np(&actions, folderText.c_str()) == 0;
    pid_t child = 0;
    int failure = EINVAL;
    if (prepared) {
        // Wine is found on the PATH, as a user starts it; a program of its own by its path.
        failure =
            windows ? ::posix_spawnp(&child, kWine, &actions, &attributes, argv.data(), envp.data())
                    : ::posix_spawn(&child, programText.c_str(), &actions, &attributes, argv.data(),
                                    envp.data());
    }
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (failure != 0) {
        return false;
    }
    running_.push_back(child);
    return true;
}

void DetachedProgramStarter::ReapEnded() {
    // The programs are the module's children; an ended one is collected here, so none stays
    // a zombie for longer than until the next start.
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t got = ::waitpid(pid, &status, WNOHANG);
        return got == pid || (got < 0 && errno == ECHILD);
    });
}

} // namespace brook
