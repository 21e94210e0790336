/*
 * Tests StripLookup::Strips1 on a TestMachine whose files, clock, started programs and scripted
 * operator the tests inspect. Strips1 picks the right strip for a sanitizer code from the
 * catalogue named by gStripDb. At phase 2 it also asks the operator for a left strip through
 * Form5. An outcome carries its kind, a message, the folded sanitizer, the query text and the
 * chosen records. When no strip is found, the hand-back through shutDown.GiveUp tells the
 * operator, writes Close.txt, starts Freshet.exe and ends the program.
 */
#include "catalogue/CatalogueError.h"
#include "catalogue/StripQueries.h"
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr const char* kAppFolder = "C:\\calder\\brooksa";

class StripLookupTest : public ::testing::Test {
protected:
    // Build must come first because config() and files come from the built module; model 2 makes
    // RightChannelQuery(2, ...) the expected text and gDelay 2 sets the wait before No Strips
    // found.
    void SetUp() override {
        machine.Build();
        config().gAppFolder = kAppFolder;
        config().gStripDb = std::string(kAppFolder) + "\\speedsys\\AllStrips.mdb";
        config().gScannerModel = 2;
        config().gDelay = 2;
        machine.files.CreateFolders(kAppFolder);
    }
    void WriteCatalogue(const test::CatalogueBuilder& builder) {
        builder.WriteTo(machine.prefix.Root() / "drive_c/calder/brooksa/speedsys/AllStrips.mdb");
    }
    StartUpConfig& config() { return machine.module().config; }
    StripLookup& lookup() { return machine.module().lookup; }
    // The strip the lookup chose.
    static std::string Chosen(const LookupOutcome& found) {
        // An empty record set reads as (none) so each choice compares as a plain string.
        return found.records.IsEmpty() ? "(none)" : found.records.Text("STRIP");
    }
    // Without a strip the lookup says why and does nothing else; the hand-back above it then
    // tells the operator, leaves Close.txt empty and returns control to the host, which ends
    // in ProgramEnded.
    void ExpectHandBack(std::int16_t phase, LookupOutcome::Kind kind, const std::string& message) {
        // Runs the lookup with sanitizer 1 and checks that it neither shows a message nor writes
        // close.txt.
        LookupOutcome outcome = lookup().Strips1(phase, 1);
        EXPECT_EQ(outcome.kind, kind);
        EXPECT_EQ(outcome.message, message);
        EXPECT_TRUE(machine.person.Transcript().empty()) << "the lookup itself tells nobody";
        // The file is looked up as close.txt but read on the host as Close.txt, so FileExists
        // matches the name whatever its case.
        EXPECT_FALSE(machine.files.FileExists("C:\\calder\\brooksa\\close.txt"));

        // The message must be queued before GiveUp, which shows it to the operator.
        machine.person.ExpectMessage(message);
        EXPECT_THROW(machine.module().shutDown.GiveUp(outcome.message), test::ProgramEnded);
        EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/calder/brooksa/Close.txt"), "");
        EXPECT_TRUE(machine.files.FileExists("C:\\calder\\brooksa\\close.txt"));
        ASSERT_EQ(machine.programs.Starts().size(), 1u);
        EXPECT_EQ(machine.programs.Starts()[0].commandLine, "C:\\calder\\brooksa\\Freshet.exe");
        EXPECT_EQ(machine.exit.ends, 1);
    }

    test::TestMachine machine;
};

// One approved right strip for each STRIPID 1 to 3, which the model-2 query of class 0 finds with
// the builder's defaults.
test::CatalogueBuilder ThreeSanitizers() {
    test::CatalogueBuilder builder;
    builder.Add({.strip = "Aquachrome Chlorine", .stripId = "1"})
        .Add({.strip = "ScanStrip Bromine", .stripId = "2"})
        .Add({.strip = "Biguanide 4-Way", .stripId = "3"});
    return builder;
}

// Codes 4 and 7 fold onto 1 and codes 5 and 6 onto 2; found.sanitizer and the query text carry the
// folded code.
TEST_F(StripLookupTest, SanitizerCodesFoldOntoTheirStrips) {
    WriteCatalogue(ThreeSanitizers());
    const struct {
        std::int16_t code;
        std::int16_t folded;
        const char* strip;
    } cases[] = {{1, 1, "Aquachrome Chlorine"}, {4, 1, "Aquachrome Chlorine"},
                 {7, 1, "Aquachrome Chlorine"}, {2, 2, "ScanStrip Bromine"},
                 {5, 2, "ScanStrip Bromine"},   {6, 2, "ScanStrip Bromine"},
                 {3, 3, "Biguanide 4-Way"}};
    for (const auto& c : cases) {
        LookupOutcome found = lookup().Strips1(0, c.code);
        EXPECT_TRUE(found.found()) << c.code;
        EXPECT_EQ(Chosen(found), c.strip) << c.code;
        EXPECT_EQ(found.sanitizer, c.folded) << c.code;
        EXPECT_EQ(found.query, queries::RightChannelQuery(2, c.folded));
    }
}

// With exactly two strips for sanitizer 3 and the first by name holding Borate, the second is
// used; one strip, three strips, a lower-case borate or another sanitizer keep the first.
TEST_F(StripLookupTest, ABorateStripFirstOfExactlyTwoGivesWayForBiguanide) {
    const struct {
        std::vector<std::string> names;
        std::int16_t sanitizer;
        const char* used;
    } cases[] = {
        {{"Biguanide Borate", "Biguanide Plain"}, 3, "Biguanide Plain"},
        {{"Biguanide Borate"}, 3, "Biguanide Borate"},
        {{"Biguanide Borate", "Biguanide Plain", "Biguanide Plus"}, 3, "Biguanide Borate"},
        {{"Biguanide borate", "Biguanide plain"}, 3, "Biguanide borate"},
        {{"Chlorine Borate", "Chlorine Plain"}, 1, "Chlorine Borate"},
    };
    for (const auto& c : cases) {
        test::CatalogueBuilder builder;
        // Added in reverse so database order differs from name order; the choice follows the
        // query's ORDER BY STRIP.
        for (auto it = c.names.rbegin(); it != c.names.rend(); ++it) {
            builder.Add({.strip = *it, .stripId = std::to_string(c.sanitizer)});
        }
        WriteCatalogue(builder);
        EXPECT_EQ(Chosen(lookup().Strips1(0, c.sanitizer)), c.used)
            << c.names.size() << " strips, first " << c.names.front();
    }
}

TEST_F(StripLookupTest, NoRightStripEndsTheModuleWithCloseTxt) {
    // An id of 01 does not equal the text 1, so no right strip is found.
    WriteCatalogue(test::CatalogueBuilder().Add({.strip = "Padded code", .stripId = "01"}));
    double before = machine.clock.MonotonicSeconds();
    ExpectHandBack(0, LookupOutcome::Kind::NoStrip, "No Strips found!");
    double waited = machine.clock.MonotonicSeconds() - before;
    // The clock shows the lookup and the hand-back waited between 2.5 and 4 seconds in all,
    // covering gDelay of 2, one more second and the settle.
    EXPECT_GE(waited, 2.5) << "gDelay and one more second, then the hand-back's settle";
    EXPECT_LE(waited, 4.0);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(StripLookupTest, AnUnreadableCatalogueIsNamedAndHandsBackTheSameWay) {
    // No catalogue was written, so the lookup reports the gStripDb path as not found.
    ExpectHandBack(
        0, LookupOutcome::Kind::CatalogueProblem,
        "The strip catalogue C:\\calder\\brooksa\\speedsys\\AllStrips.mdb was not found.");
}

TEST_F(StripLookupTest, AnEmptyFieldIsNamedWithItsStrip) {
    WriteCatalogue(test::CatalogueBuilder().Add({.strip = "Broken", .padCount = std::nullopt}));
    // The lookup still returns the record; the empty field fails only when read, and the message
    // names its strip.
    LookupOutcome found = lookup().Strips1(0, 1);
    try {
        found.records.WholeNumber("PADCOUNT");
        FAIL() << "read an empty PADCOUNT";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("strip \"Broken\", field PADCOUNT"),
                  std::string::npos)
            << error.what();
    }
}

test::CatalogueBuilder WithLeftStrips() {
    test::CatalogueBuilder builder = ThreeSanitizers();
    // Two approved left strips of classes 0 and 1, and one unapproved that the selection window
    // must not list.
    builder.Add({.strip = "Borate Strip", .stripId = "0", .side = "L", .bright = 0})
        .Add({.strip = "Peroxide Strip", .stripId = "0", .side = "L", .bright = 1})
        .Add({.strip = "Iron Strip", .stripId = "0", .selected = "No", .side = "L", .bright = 0});
    return builder;
}

TEST_F(StripLookupTest, TheLeftStripIsTheOneTheOperatorConfirms) {
    WriteCatalogue(WithLeftStrips());
    std::vector<std::string> listed;
    // The window lists both approved left strips, whatever their class, and the script clicks
    // index 1 and OK.
    machine.person.InStripSelection([&](Form5& window) {
        listed = window.List1;
        window.List1_Click(1);
        window.OK_Click();
    });
    LookupOutcome found = lookup().Strips1(2, 1);
    EXPECT_TRUE(found.found());
    EXPECT_EQ(listed, (std::vector<std::string>{"Borate Strip", "Peroxide Strip"}));
    EXPECT_EQ(Chosen(found), "Peroxide Strip") << "a confirmed name is used whatever its class";
    // The confirmed left strip is fetched by its name through the name query.
    EXPECT_EQ(found.query, "Select * FROM Strips WHERE [STRIP]= 'Peroxide Strip'");

    // Next time OK without a click confirms the name clicked before.
    machine.person.InStripSelection([](Form5& window) { window.OK_Click(); });
    EXPECT_EQ(Chosen(lookup().Strips1(2, 1)), "Peroxide Strip");

    // Cancel never gives a left strip, whatever was clicked.
    machine.person.InStripSelection([](Form5& window) {
        window.List1_Click(0);
        window.Cancel_Click();
    });
    // The stored Peroxide Strip choice is not used after Cancel.
    EXPECT_EQ(Chosen(lookup().Strips1(2, 1)), "(none)");
    EXPECT_TRUE(machine.person.ScriptDone());
}

// OK before any click confirms an empty name, and the name query for an empty name finds nothing.
TEST_F(StripLookupTest, OkWithoutAnyClickConfirmsAnEmptyName) {
    WriteCatalogue(WithLeftStrips());
    machine.person.InStripSelection([](Form5& window) { window.OK_Click(); });
    EXPECT_EQ(Chosen(lookup().Strips1(2, 1)), "(none)");
}

// An unapproved left strip alone makes LeftStripsExist false, so the operator is never asked.
TEST_F(StripLookupTest, WithoutApprovedLeftStripsNoWindowOpens) {
    WriteCatalogue(ThreeSanitizers().Add(
        {.strip = "Iron Strip", .stripId = "0", .selected = "n", .side = "L"}));
    EXPECT_FALSE(lookup().LeftStripsExist());
    LookupOutcome found = lookup().Strips1(2, 1);
    // found() holds although the records, which at phase 2 hold the left strip, are empty.
    EXPECT_TRUE(found.found());
    EXPECT_EQ(Chosen(found), "(none)");
    EXPECT_TRUE(machine.person.Transcript().empty()) << "nothing was asked or shown";
}

} // namespace
} // namespace brook
