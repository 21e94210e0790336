/*
 * Checks that TranslateJetQuery rewrites the catalogue's query texts into SQLite. It also checks
 * that the query builders choose their texts by scanner model, sanitizer and name.
 */
#include "catalogue/JetSql.h"

#include "catalogue/StripQueries.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// In the expected forms a first-letter test becomes substr, each quoted literal after a comparison
// gains COLLATE NOCASE so matches ignore case, a ? marker is left untouched, and a doubled quote
// stays inside its literal.
TEST(TranslateJetQuery, SpeaksSqliteForTheCatalogueDialect) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(queries::kA),
         "Select * FROM Strips WHERE (substr(upper([Selected]), 1, 1)= 'Y' COLLATE NOCASE AND "
         "[SIDE]= 'L' COLLATE NOCASE);"},
        {std::string(queries::kG1), "Select * FROM Strips WHERE [Bright]= 1 ORDER BY [STRIP]"},
        {std::string(queries::kS1),
         "Select * FROM Strips WHERE (substr(upper([Selected]), 1, 1)= 'Y' COLLATE NOCASE AND "
         "[Bright]= 1 AND jet_val([STRIPID])>0 ) ORDER BY [STRIPID];"},
        {std::string(queries::kL2),
         "Select * FROM Strips WHERE substr([Selected], 1, 1)='Y' COLLATE NOCASE AND "
         "[BRIGHT]=1 AND [SIDE]= 'L' COLLATE NOCASE"},
        {"Select * FROM Strips WHERE [STRIP]= ?", "Select * FROM Strips WHERE [STRIP]= ?"},
        {"SELECT LeftOver, Value FROM x WHERE [a]='it''s'",
         "SELECT LeftOver, Value FROM x WHERE [a]='it''s' COLLATE NOCASE"},
    };
    // The Jet text is streamed with each failure so a broken case can be told apart.
    for (const auto& [jet, sqlite] : cases) {
        EXPECT_EQ(TranslateJetQuery(jet), sqlite) << jet;
    }
}

// BrightnessClass maps model 2 to 0, 1 to 1, and 4, 5 and 0 to 2; among these models only model 2
// gets kL1 as its left chart query.
TEST(StripQueries, ChooseTheClassByScannerModel) {
    const struct {
        std::int16_t model;
        std::int16_t brightness;
        std::string_view leftChart;
    } cases[] = {{2, 0, queries::kL1},
                 {1, 1, queries::kL2},
                 {4, 2, queries::kL2},
                 {5, 2, queries::kL2},
                 {0, 2, queries::kL2}};
    for (const auto& c : cases) {
        EXPECT_EQ(queries::BrightnessClass(c.model), c.brightness) << c.model;
        EXPECT_EQ(queries::LeftChartQuery(c.model), c.leftChart) << c.model;
    }
    EXPECT_EQ(queries::RightChannelQuery(2, 1),
              "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [BRIGHT]= 0 AND "
              "[STRIPID]= '1') ORDER BY [STRIP]");
    // The text for model 4, sanitizer 3 must keep its trailing blank byte for byte.
    EXPECT_EQ(queries::RightChannelQuery(4, 3).back(), ' ') << "R2 ends with a blank";
    // The displayed text carries the name exactly as given, quote and all.
    EXPECT_EQ(queries::NameQueryText("Pat's"), "Select * FROM Strips WHERE [STRIP]= 'Pat's'");
}

} // namespace
} // namespace brook
