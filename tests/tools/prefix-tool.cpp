// The module's registry and program starts as the module makes them, for tests that meet
// other programs on the same prefix.
//   prefix-tool [--wine-helper EXE] PREFIX get HKLM|HKCU KEY NAME
//       prints the value (a string, or dword:XXXXXXXX), or "(none)"
//   prefix-tool [--wine-helper EXE] PREFIX set HKLM|HKCU KEY NAME TEXT
//       stores TEXT as a string
//   prefix-tool [--wine-helper EXE] PREFIX start FOLDER COMMAND_LINE [SHOW]
//       starts the program in FOLDER (Windows paths) as the module starts the host, its window
//       shown as SHOW (a window state number, default 1)
//   prefix-tool PREFIX wineserver
//       prints whether a wineserver runs for the prefix: "running" or "not running"
// What the registry could not do is said on standard error.

#include "platform/Machine.h"
#include "platform/WineServer.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Run(brook::Machine& machine, const brook::MachineParts& parts,
        const std::vector<std::string>& words) {
    const std::string& action = words.at(0);
    if (action == "wineserver" && words.size() == 1) {
        std::cout << (brook::WineServer::IsRunningFor(machine.files.GetPrefix().Root())
                          ? "running"
                          : "not running")
                  << '\n';
        return 0;
    }
    if (action == "start" && (words.size() == 3 || words.size() == 4)) {
        auto state = static_cast<brook::WindowState>(words.size() == 4 ? std::stoi(words[3]) : 1);
        brook::DetachedProgramStarter starter(machine.files, parts.wineHelper);
        return machine.files.SetCurrentFolder(words[1]) && starter.Start(words[2], state) ? 0 : 1;
    }
    if (words.size() < 4) {
        return 2;
    }
    auto root =
        words[1] == "HKLM" ? brook::RegistryRoot::LocalMachine : brook::RegistryRoot::CurrentUser;
    if (action == "get" && words.size() == 4) {
        auto value = machine.registry.Query(root, words[2], words[3]);
        if (value && value->IsNumber()) {
            char text[20];
            std::snprintf(text, sizeof text, "dword:%08x", value->Dword());
            std::cout << text << '\n';
        } else {
            std::cout << (value && value->IsString() ? value->Text() : std::string("(none)"))
                      << '\n';
        }
        return 0;
    }
    if (action == "set" && words.size() == 5) {
        return machine.registry.CreateKey(root, words[2]) &&
                       machine.registry.SetValue(root, words[2], words[3],
                                                 brook::RegistryValue::String(words[4]))
                   ? 0
                   : 1;
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    brook::MachineParts parts;
    if (words.size() >= 2 && words[0] == "--wine-helper") {
        parts.wineHelper = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.size() < 2) {
        std::cerr << "usage: prefix-tool [--wine-helper EXE] PREFIX get|set|start ...\n";
        return 2;
    }
    brook::Machine machine(brook::Prefix{words[0]}, brook::Registry::Mode::Live, parts);
    int status = Run(machine, parts, std::vector<std::string>(words.begin() + 1, words.end()));
    for (const auto& problem : machine.registry.Problems()) {
        std::cerr << "prefix-tool: " << problem << '\n';
    }
    if (status == 2) {
        std::cerr << "prefix-tool: get, set or start, see the comment at the top of its source\n";
    }
    return status;
}
