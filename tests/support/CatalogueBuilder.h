#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brook::test {

// A six-point chart: values from the highest down, colour indexes from the highest down.
std::string Chart(const std::vector<std::pair<double, double>>& points,
                  const std::string& mask = "99.9");

// One catalogue record, with defaults for a small approved right-channel chlorine strip of
// brightness class 0. Pad fields left empty are stored as NULL.
struct StripRow {
    std::string strip = "Test Strip";
    std::optional<int> padCount = 1;
    std::string stripId = "1";
    std::string selected = "Y";
    std::string instruct;
    std::optional<int> delay = 30;
    std::string formula = "G U";
    std::string side = "R";
    int bright = 0;
    std::array<std::string, 6> adjust{"99.9"};
    std::array<std::string, 6> testName{"Free Chlorine"};
    std::array<std::string, 6> padloc{};
};

// Builds a catalogue file with the module's table and the given records, in order.
class CatalogueBuilder {
public:
    CatalogueBuilder& Add(StripRow row);
    void WriteTo(const std::filesystem::path& hostFile) const;

private:
    std::vector<StripRow> rows_;
};

// Runs SQL on a catalogue file, to damage it on purpose in a test.
void RunSql(const std::filesystem::path& hostFile, const std::string& sql);

} // namespace brook::test
