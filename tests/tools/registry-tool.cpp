// The module's registry as the module reads and writes it, for tests that meet other programs
// on the same prefix.
//   registry-tool PREFIX get HKLM|HKCU KEY NAME        prints the value, or "(none)"
//   registry-tool PREFIX set HKLM|HKCU KEY NAME TEXT   stores TEXT as a string

#include "platform/Registry.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 6) {
        std::cerr << "usage: registry-tool PREFIX get|set HKLM|HKCU KEY NAME [TEXT]\n";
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
    std::cerr << "registry-tool: get or set\n";
    return 2;
}
