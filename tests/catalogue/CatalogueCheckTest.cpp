/*
 * Checks CheckCatalogue's list of problems with strip catalogue records and ChartText's chart
 * layout. Each Check call writes a fresh catalogue built with CatalogueBuilder into a temporary
 * prefix and reads it back through StripCatalogue. The rows then go to CheckCatalogue along with a
 * predicate that decides whether an instruction file can be read. Problem messages give the strip,
 * then the field, then the fault, and the tests match them word for word.
 */
#include "catalogue/CatalogueCheck.h"

#include "catalogue/StripCatalogue.h"
#include "platform/FileSystem.h"
#include "support/CatalogueBuilder.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The default predicate is value-initialized; the instruction test passes its own.
std::vector<std::string> Check(const test::CatalogueBuilder& builder,
                               const InstructionReadable& readable = {}) {
    test::TempPrefix prefix;
    builder.WriteTo(prefix.Root() / "drive_c/AllStrips.mdb");
    FileSystem files(prefix.GetPrefix());
    StripCatalogue catalogue(files);
    return CheckCatalogue(catalogue.Run("C:\\AllStrips.mdb", "Select * FROM Strips"), readable);
}

// Each point is its value written by the template followed by its colour index, making seven
// characters a point and 42 for six points. For example, "99.9" writes 20 as "20.0" and 6 as
// "06.0", "9999" writes 240 as "0240", and .5 is written as ".50".
TEST(ChartText, WritesSixPointsWithTheTemplate) {
    EXPECT_EQ(ChartText({{20, .85}, {10, .60}, {6, .45}, {4, .30}, {2, .15}, {0, .05}}, "99.9"),
              "20.0.8510.0.6006.0.4504.0.3002.0.1500.0.05");
    EXPECT_EQ(
        ChartText({{240, .75}, {180, .62}, {120, .5}, {80, .38}, {40, .25}, {0, .12}}, "9999"),
        "0240.750180.620120.500080.380040.250000.12");
}

// Add({}) adds a default row, which must pass on its own. The second row has two pads, so its
// formula needs six characters, and its second pad carries a chart written with the "9999"
// template.
TEST(CheckCatalogue, AGoodRecordHasNoProblems) {
    EXPECT_TRUE(
        Check(
            test::CatalogueBuilder().Add({}).Add(
                {.strip = "Two",
                 .padCount = 2,
                 .formula = "G UR D",
                 .adjust = {"99.9", "9999"},
                 .testName = {"Free Chlorine", "Alkalinity"},
                 .padloc = {"",
                            test::Chart(
                                {{240, .75}, {180, .62}, {120, .5}, {80, .38}, {40, .25}, {0, .12}},
                                "9999")}}))
            .empty());
}

// Each row breaks one rule. The chart must have 42 characters, a strip must have 1 to 6 pads, and
// PADCOUNT must be a whole number. Formula codes must be known colour codes taking three
// characters per pad. Test names must not be empty, colour indexes must fall from point to point,
// and template output must keep its width.
TEST(CheckCatalogue, NamesEachFaultWithItsStripAndField) {
    std::string chart =
        test::Chart({{10, .85}, {5, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}});
    const struct {
        test::StripRow row;
        std::string problem;
    } cases[] = {
        {{.strip = "Short chart", .padloc = {chart.substr(0, 41)}},
         "Short chart: padloc1: the chart has 41 characters, not 42"},
        {{.strip = "No pads", .padCount = 0}, "No pads: PADCOUNT: a strip has 1 to 6 pads, not 0"},
        {{.strip = "Seven", .padCount = 7}, "Seven: PADCOUNT: a strip has 1 to 6 pads, not 7"},
        {{.strip = "Empty count", .padCount = std::nullopt},
         "Empty count: PADCOUNT: \"\" is not a whole number"},
        {{.strip = "Bad code", .formula = "X Y"},
         "Bad code: FORMULA: pad 1 code \"X Y\" is not a colour formula code"},
        {{.strip = "Green blue", .formula = "GBU"},
         "Green blue: FORMULA: pad 1 code \"GBU\" has no colour formula"},
        {{.strip = "Short formula", .padCount = 2, .formula = "G U", .testName = {"a", "b"}},
         "Short formula: FORMULA: has 3 characters; 2 pads need 6"},
        {{.strip = "Unnamed", .testName = {""}}, "Unnamed: TstNam1: the pad has no test name"},
        {{.strip = "Rising",
          .padloc = {test::Chart({{10, .85}, {5, .90}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}})}},
         "Rising: padloc1: point 2 colour index .90 does not fall below the point before it"},
        {{.strip = "Wide", .adjust = {"9.9"}},
         "Wide: Adjust1: template \"0.0\" writes point 2 value 5 as \"5.0\", not 4 characters"},
        {{.strip = "Blank value", .padloc = {"    .85" + chart.substr(7)}},
         "Blank value: padloc1: point 1 value \"    \" is not a number"},
    };
    for (const auto& c : cases) {
        // Each fault is looked up anywhere in the list, since a broken row may also cause other
        // problems.
        auto problems = Check(test::CatalogueBuilder().Add(c.row));
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
            << c.problem << "\n got: " << (problems.empty() ? "(nothing)" : problems.front());
    }
}

// Only the left strip's instruction file is checked: the right strip has ".." in every case and is
// never reported. Names holding path parts, and empty names, are refused before any file is looked
// at.
TEST(CheckCatalogue, NamesALeftStripsInstructionsTheModuleWillNotRead) {
    const std::string chart =
        test::Chart({{10, .85}, {5, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}});
    const struct {
        const char* instruct;
        const char* problem; // "" for none
    } cases[] = {
        {"borate.txt", ""},
        {"..", "Left: INSTRUCT: \"..\" is not the name of a file in engtxt; the module will not "
               "read it"},
        {"..\\..\\system.reg", "Left: INSTRUCT: \"..\\..\\system.reg\" is not the name of a "
                               "file in engtxt; the module will not read it"},
        {"/etc/passwd", "Left: INSTRUCT: \"/etc/passwd\" is not the name of a file in engtxt; the "
                        "module will not read it"},
        {"", "Left: INSTRUCT: \"\" is not the name of a file in engtxt; the module will not read "
             "it"},
        {"outside.txt", "Left: INSTRUCT: engtxt\\outside.txt cannot be read inside engtxt "
                        "(missing, not a file, or a link out of the folder)"},
    };
    // The predicate decides whether a name can be read inside engtxt; only outside.txt fails,
    // which gives the "cannot be read" message.
    auto readable = [](const std::string& name) {
        return name != "outside.txt";
    };
    for (const auto& c : cases) {
        auto problems = Check(
            test::CatalogueBuilder()
                .Add({.strip = "Left", .instruct = c.instruct, .side = "L", .padloc = {chart}})
                .Add({.strip = "Right", .instruct = "..", .padloc = {chart}}),
            readable);
        EXPECT_EQ(problems, std::string(c.problem).empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.problem})
            << c.instruct << " (a right strip's instructions are never shown)";
    }
}

} // namespace
} // namespace brook
