#include "catalogue/JetFile.h"

#include <array>
#include <fstream>
#include <string_view>

namespace brook {

bool IsJetFile(const std::filesystem::path& file) {
    // Every Jet file begins with a page whose bytes 4 to 19 name the engine.
    std::ifstream in(file, std::ios::binary);
    std::array<char, 20> head{};
    if (!in.read(head.data(), head.size())) {
        return false;
    }
    std::string_view engine(head.data() + 4, 16);
    return engine == std::string_view("Standard Jet DB\0", 16) ||
           engine == std::string_view("Standard ACE DB\0", 16);
}

} // namespace brook
