// The module's registry and program starts as the module makes them, for tests that meet
// other programs on the same prefix.
//   prefix-tool PREFIX get HKLM|HKCU KEY NAME        prints the value, or "(none)"
//   prefix-tool PREFIX set HKLM|HKCU KEY NAME TEXT   stores TEXT as a string
//   prefix-tool PREFIX start FOLDER COMMAND_LINE     starts the program in FOLDER (Windows
//                                                    paths), as the module starts the host

#include "platform/DetachedProgramStarter.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[2]) == "start") {
        brook::FileSystem files{brook::Prefix(argv[1])};
        brook::DetachedProgramStarter starter(files);
        return files.SetCurrentFolder(argv[3]) &&
                       starter.Start(argv[4], brook::WindowState::NormalFocus)
                   ? 0
                   : 1;
    }
    if (argc < 6) {
        std::cerr << "usage: prefix-tool PREFIX get|set HKLM|HKCU KEY NAME [TEXT]\n"
                     "       prefix-tool PREFIX start FOLDER COMMAND_LINE\n";
        return 2;
    }
    std::filesystem::path prefix = argv[1];
    std::string action = argv[2];
    auto root = std::string(argv[3]) == "HKLM" ? brook::RegistryRoot::LocalMachine
                                               : brook::RegistryRoot::CurrentUser;
    brook::Registry registry(prefix / "system.reg", prefix / "user.reg",
                             brook::Registry::Mode::Live);
    if (action == "get") {
        auto value = registry.Query(root, argv[4], argv[5]);
        std::cout << (value && value->IsString() ? value->Text() : std::string("(none)")) << '\n';
        return 0;
    }
    if (action == "set" && argc == 7) {
        return registry.CreateKey(root, argv[4]) &&
                       registry.SetValue(root, argv[4], argv[5],
                                         brook::RegistryValue::String(argv[6]))
                   ? 0
                   : 1;
    }
    std::cerr << "prefix-tool: get, set or start\n";
    return 2;
}
