/*
 * Writes a fresh catalogue file from StripRow records. WriteTo recreates the file with an empty
 * Strips table, opens it read-write and inserts one row per record, in the order Add received
 * them. Empty text fields become NULL. A pad that exists but has no chart gets a default six-point
 * chart. RunSql opens such a file again so a test can alter it afterwards.
 */
#include "support/CatalogueBuilder.h"

#include "catalogue/CatalogueCheck.h"
#include "catalogue/Database.h"
#include "catalogue/StripCatalogue.h"

namespace brook::test {
namespace {

// Six (value, colour index) pairs from the highest down; WriteTo turns them into one chart text
// with the default mask.
constexpr std::pair<double, double> kDefaultPoints[] = {{10, .85}, {5, .70},   {3, .55},
                                                        {1, .40},  {0.5, .25}, {0, .10}};

// An empty string maps to the monostate alternative, which is what a NULL column gets.
FieldValue TextOrNull(const std::string& text) {
    if (text.empty()) {
        return std::monostate{};
    }
    return text;
}

} // namespace

std::string Chart(const std::vector<std::pair<double, double>>& points, const std::string& mask) {
    return ChartText(points, mask);
}

CatalogueBuilder& CatalogueBuilder::Add(StripRow row) {
    rows_.push_back(std::move(row));
    return *this;
}

void CatalogueBuilder::WriteTo(const std::filesystem::path& hostFile) const {
    std::filesystem::create_directories(hostFile.parent_path());
    // Removing the old file first means CreateEmpty always starts from nothing, so no rows from an
    // earlier test remain.
    std::filesystem::remove(hostFile);
    StripCatalogue::CreateEmpty(hostFile);
    auto database = Database::Open(hostFile, Database::Access::ReadWrite, hostFile.string());
    std::string defaultChart = Chart({std::begin(kDefaultPoints), std::end(kDefaultPoints)});
    for (const StripRow& row : rows_) {
        // The order must match the INSERT column list: eleven fixed fields, then six Adjust, six
        // TstNam and six padloc values, 29 in all. STRIPNO and OKAY are always "1" and "OK", and
        // an unset padCount or delay is stored as NULL.
        std::vector<FieldValue> values = {
            row.strip,
            row.padCount ? FieldValue(static_cast<std::int64_t>(*row.padCount)) : FieldValue(),
            row.stripId,
            row.selected,
            TextOrNull(row.instruct),
            row.delay ? FieldValue(static_cast<std::int64_t>(*row.delay)) : FieldValue(),
            row.formula,
            std::string("1"),
            std::string("OK"),
            row.side,
            static_cast<std::int64_t>(row.bright),
        };
        for (const auto& field : row.adjust) {
            values.push_back(TextOrNull(field));
        }
        for (const auto& field : row.testName) {
            values.push_back(TextOrNull(field));
        }
        for (std::size_t pad = 0; pad < row.padloc.size(); ++pad) {
            // For example, with padCount 1 and no charts given, padloc1 gets the default chart and
            // padloc2 to padloc6 stay NULL. With no padCount, every empty padloc is NULL.
            bool padExists = row.padCount && static_cast<int>(pad) < *row.padCount;
            const std::string& chart = row.padloc[pad];
            values.push_back(!chart.empty() ? FieldValue(chart)
                             : padExists    ? FieldValue(defaultChart)
                                            : FieldValue());
        }
        database->Execute(
            "INSERT INTO Strips (STRIP, PADCOUNT, STRIPID, SELECTED, INSTRUCT, DELAY, FORMULA, "
            "STRIPNO, OKAY, SIDE, BRIGHT, Adjust1, Adjust2, Adjust3, Adjust4, Adjust5, Adjust6, "
            "TstNam1, TstNam2, TstNam3, TstNam4, TstNam5, TstNam6, padloc1, padloc2, padloc3, "
            "padloc4, padloc5, padloc6) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
    }
}

// Each call opens its own connection to the file.
void RunSql(const std::filesystem::path& hostFile, const std::string& sql) {
    Database::Open(hostFile, Database::Access::ReadWrite, hostFile.string())->ExecuteScript(sql);
}

} // namespace brook::test
