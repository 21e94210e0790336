#include "platform/DetachedProgramStarter.h"

#include "platform/CommandLineResolver.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brook {

DetachedProgramStarter::DetachedProgramStarter(const FileSystem& files)
    : files_(files) {}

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

    // Everything the child needs is prepared before fork: after it only async-signal-safe
    // calls are allowed.
    std::string programText = program->string();
    std::string folderText = folder->string();
    std::vector<std::string> argumentTexts{programText};
    argumentTexts.insert(argumentTexts.end(), resolved->arguments.begin(),
                         resolved->arguments.end());
    std::vector<char*> argv;
    argv.reserve(argumentTexts.size() + 1);
    for (auto& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::string stateVariable = "BROOK_WINDOW_STATE=" + std::string(WindowStateName(state));
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("BROOK_WINDOW_STATE=", 0) != 0) {
            envp.push_back(*entry);
        }
    }
    envp.push_back(stateVariable.data());
    envp.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Detach twice so the program is nobody's zombie and outlives the module.
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int failure = 0;
            if (::chdir(folderText.c_str()) != 0) {
                failure = errno;
            } else {
                ::execve(programText.c_str(), argv.data(), envp.data());
                failure = errno;
            }
            [[maybe_unused]] auto ignored = ::write(report[1], &failure, sizeof failure);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    bool intermediateOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return intermediateOk && got == 0;
}

} // namespace brook
