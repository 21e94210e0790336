/*
 * Checks that saving edited charts writes each grid row's points back to the right strip's
 * catalogue records and to the reading's left strip, and that bad cells are refused before
 * anything is written. The fixture builds a reading machine and a catalogue file, fills eight grid
 * rows with the same chart, and marks the charts as edited with the save button shown. Each test
 * sets the sanitizer and strip set-up, clicks save, and reads padloc fields back through the name
 * query. The tests that look at the save button expect it hidden after a save, whether or not
 * anything was written.
 */
#include "session/ChartSaving.h"

#include "catalogue/StripQueries.h"
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Points 9 down to 4 at .9 down to .4 form the text every record starts with, so a field that was
// not written still reads kOld.
const std::string kOld = test::Chart({{9, .9}, {8, .8}, {7, .7}, {6, .6}, {5, .5}, {4, .4}});

// A grid of one six-pad right strip (template 99.9) with chart points h of every row set to
// 20 - 2h at .90 - .10h, and the catalogue's strips of brightness class 0 in STRIPID order.
class ChartSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.BuildForReading();
        test::CatalogueBuilder builder;
        // STRIPIDs 1 to 3 are the right strips; Biguanide has only three pads, though it gets six
        // padloc texts.
        for (const auto& [id, name, pads] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"1", "Chlorine", 6}, {"2", "Bromine", 6}, {"3", "Biguanide", 3}}) {
            builder.Add({.strip = name,
                         .padCount = pads,
                         .stripId = id,
                         .padloc = {kOld, kOld, kOld, kOld, kOld, kOld}});
        }
        // Left strips share STRIPID 0 and side L, with Borate ahead of Peroxide.
        for (const char* left : {"Borate Strip", "Peroxide Strip"}) {
            builder.Add({.strip = left, .stripId = "0", .side = "L", .padloc = {kOld}});
        }
        // Approved for the other brightness class only.
        builder.Add(
            {.strip = "Iron Strip", .stripId = "0", .side = "L", .bright = 1, .padloc = {kOld}});
        builder.WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        Form1& form = machine.module().form;
        form.RightPadCount = 6;
        for (int row = 0; row < 8; ++row) {
            form.AdjustVal[static_cast<std::size_t>(row)] = "99.9";
            for (int h = 0; h < 6; ++h) {
                // Under template 99.9, the value 20 - 2h is stored as 20.0, 18.0 and so on, and
                // the colour .90 - .10h stays three characters, so a saved row reads kNew.
                form.ChartValue(row, h + 1) = std::to_string(20 - 2 * h);
                form.ChartColourIndex(row, h + 1) = "." + std::to_string(9 - h) + "0";
            }
        }
        // The edit flag and the visible save button are what a typed chart cell leaves behind, as
        // the last test shows.
        choices().gChartEdited = true;
        form.Clear1.visible = true;
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    std::string Stored(const std::string& strip, int pad) {
        RecordSet set = machine.module().catalogue.RunNameQuery(config().gStripDb, strip);
        set.MoveFirst();
        // Only the first record the name query returns is read.
        return set.Text("padloc" + std::to_string(pad));
    }
    void Save() { machine.module().chartSaving.Clear1_Click(); }
    // A biguanide reading of three right pads with this one-pad left strip set up.
    void SetUpBiguanideWithLeftStrip(const std::string& left) {
        Form1& form = machine.module().form;
        form.RightPadCount = 3;
        form.LeftPadCount = 1;
        form.LeftStripName = left;
        record().gSanitizer = 3;
        record().gStripPhase = 2;
    }

    test::TestMachine machine;
    // Six seven-character points, four of value and three of colour index: 20.0 at .90 through
    // 10.0 at .40.
    const std::string kNew = "20.0.9018.0.8016.0.7014.0.6012.0.5010.0.40";
};

TEST_F(ChartSavingTest, ChlorineChartsGoToTheFirstTwoRecordsTheSecondWithFixedBromineValues) {
    record().gSanitizer = 1;
    Save();
    // Bromine's second record gets its own values 20, 10, 6, 4, 2 and 0 while keeping the grid's
    // colour indexes.
    const std::string fixed = "20.0.9010.0.8006.0.7004.0.6002.0.5000.0.40";
    EXPECT_EQ(Stored("Chlorine", 1), kNew);
    EXPECT_EQ(Stored("Chlorine", 2), kNew);
    EXPECT_EQ(Stored("Bromine", 1), kNew);
    EXPECT_EQ(Stored("Bromine", 2), fixed);
    EXPECT_EQ(machine.module().form.ChartText(1), fixed) << "row 1 keeps the fixed values";
    EXPECT_EQ(Stored("Biguanide", 1), kOld);
    EXPECT_EQ(record().gSanitizer, 1);
    EXPECT_EQ(machine.module().form.SaveReport, "Charts saved for: Chlorine, Bromine.");
    EXPECT_FALSE(choices().gChartEdited);
    EXPECT_FALSE(machine.module().form.Clear1.visible);
}

TEST_F(ChartSavingTest, BiguanideChartsGoToTheLastRecordAndOnlyItsPads) {
    record().gSanitizer = 3;
    Save();
    EXPECT_EQ(Stored("Biguanide", 1), kNew);
    EXPECT_EQ(Stored("Biguanide", 3), kNew);
    EXPECT_EQ(Stored("Biguanide", 4), kOld) << "PADCOUNT 3: padloc4 keeps its text";
    EXPECT_EQ(Stored("Chlorine", 1), kOld);
}

TEST_F(ChartSavingTest, APointOfTheWrongLengthStopsTheSaveBeforeAnythingIsWritten) {
    record().gSanitizer = 1;
    record().gStripPhase = 2;
    machine.module().form.ChartValue(1, 2) = "100"; // row 1, point 2: five characters under 99.9
    machine.person.ExpectMessage("Data is wrong length. Fix it and try again.");
    Save();
    EXPECT_EQ(Stored("Chlorine", 1), kOld);
    // Row 1's chart text holds only point 1. The chart is built point by point and the fault at
    // point 2 stops it before the catalogue is touched.
    EXPECT_EQ(machine.module().form.ChartText(1), "20.0.90") << "the points built before the fault";
    // The strip phase goes back to 0 while the sanitizer stays.
    EXPECT_EQ(record().gStripPhase, 0);
    EXPECT_EQ(record().gSanitizer, 1);
    EXPECT_FALSE(machine.module().form.Clear1.visible);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(ChartSavingTest, TheLeftStripsChartFollowsTheRightStrip) {
    SetUpBiguanideWithLeftStrip("Borate Strip");
    Save();
    EXPECT_EQ(Stored("Borate Strip", 1), kNew) << "row 3, after the three right pads";
    EXPECT_EQ(Stored("Peroxide Strip", 1), kOld);
    EXPECT_EQ(record().gStripPhase, 0);
    EXPECT_EQ(machine.module().form.SaveReport, "Charts saved for: Biguanide, Borate Strip.");
}

TEST_F(ChartSavingTest, TheLeftChartGoesToTheLeftStripOfTheReadingNotTheFirstOfTheClass) {
    SetUpBiguanideWithLeftStrip("Peroxide Strip");
    Save();
    EXPECT_EQ(Stored("Peroxide Strip", 1), kNew);
    EXPECT_EQ(Stored("Borate Strip", 1), kOld) << "the first left strip of the class";
}

TEST_F(ChartSavingTest, ALeftStripOutsideTheClassIsNotWrittenAndTheWindowSaysSo) {
    SetUpBiguanideWithLeftStrip("Iron Strip");
    Save();
    EXPECT_EQ(Stored("Iron Strip", 1), kOld);
    EXPECT_EQ(Stored("Borate Strip", 1), kOld);
    EXPECT_EQ(Stored("Biguanide", 1), kNew);
    // The right strip is still saved; only the left one is skipped, and the report names it.
    EXPECT_EQ(machine.module().form.SaveReport,
              "Charts saved for: Biguanide. The left strip's chart was not saved: Iron Strip is "
              "no approved left strip of this scanner's class.");
}

TEST_F(ChartSavingTest, AChartCellThatIsNotANumberIsRefusedAndGetsTheFocus) {
    const struct {
        bool colour;
        std::size_t cell;
        const char* text;
    } cases[] = {
        {true, 8, "abc"}, // three characters, as ".85" has
        {false, 9, "x.y"},
        {false, 0, ""},
        {true, 13, "1e9"},
    };
    for (const auto& c : cases) {
        record().gSanitizer = 1;
        // Set again each round so every case starts with the charts marked as edited.
        choices().gChartEdited = true;
        Form1& form = machine.module().form;
        // Colour-index cells live in Percent and value cells in Text2, each addressed by the one
        // index that the focus request reports back.
        std::string& cell = (c.colour ? form.Percent : form.Text2)[c.cell];
        const std::string before = cell;
        cell = c.text;
        // A cell that is not a number gets the same message as a wrong length.
        machine.person.ExpectMessage("Data is wrong length. Fix it and try again.");
        Save();
        EXPECT_EQ(Stored("Chlorine", 1), kOld) << c.text;
        EXPECT_EQ(Stored("Bromine", 1), kOld) << c.text;
        ASSERT_TRUE(form.FocusRequest.has_value()) << c.text;
        EXPECT_EQ(form.FocusRequest->colourIndex, c.colour) << c.text;
        EXPECT_EQ(form.FocusRequest->index, static_cast<int>(c.cell)) << c.text;
        EXPECT_TRUE(machine.person.ScriptDone()) << c.text;
        // Restore the cell and clear the focus so the next case starts from the valid grid.
        cell = before;
        form.FocusRequest.reset();
    }
}

TEST_F(ChartSavingTest, AFailureWithTheLeftStripKeepsTheRightStripsChartsToo) {
    SetUpBiguanideWithLeftStrip("Borate Strip");
    Form1& form = machine.module().form;
    record().gStripName = "Biguanide";
    // Emptying PADCOUNT on every left strip makes the left strip's record fail during the save.
    test::RunSql(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb",
                 "UPDATE Strips SET PADCOUNT = NULL WHERE SIDE = 'L'");
    machine.person.ExpectMessage(
        "The charts of Biguanide were not saved; the catalogue is unchanged. The strip "
        "catalogue C:\\app\\speedsys\\AllStrips.mdb has a problem with the strip \"Borate "
        "Strip\", field PADCOUNT: the field is empty where a number is needed.");
    Save();
    EXPECT_EQ(Stored("Biguanide", 1), kOld) << "stored with the left strip or not at all";
    EXPECT_EQ(Stored("Borate Strip", 1), kOld);
    EXPECT_EQ(record().gStripPhase, 0);
    EXPECT_FALSE(form.Clear1.visible);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(ChartSavingTest, WithoutAnEditNothingIsSaved) {
    choices().gChartEdited = false;
    record().gSanitizer = 1;
    Save();
    EXPECT_EQ(Stored("Chlorine", 1), kOld);
    // The save still hides the button that SetUp showed, even with nothing to write.
    EXPECT_FALSE(machine.module().form.Clear1.visible);
}

TEST_F(ChartSavingTest, TypingIntoAChartCellShowsSaveChangesButNotIntoAColourCell) {
    choices().gChartEdited = false;
    Form1& form = machine.module().form;
    form.Clear1.visible = false;
    form.PadColour(0, Form1::Channel::Red) = "99"; // a pad colour cell: no effect
    EXPECT_FALSE(form.Clear1.visible);
    // Value cell index 3 lands in row 0's point 4.
    machine.module().mainWindow.TypeChartCell(false, 3, "7");
    EXPECT_EQ(form.ChartValue(0, 4), "7");
    EXPECT_TRUE(choices().gChartEdited);
    EXPECT_TRUE(form.Clear1.visible);
}

} // namespace
} // namespace brook
