/*
 * Tests the Teststrips window. On Form_Load it fills a grid with each strip of the scanner model's
 * class, approved or not. It instead closes at once if gBarCodeOK is already set. SetUp writes two
 * class-1 strips, one of them unapproved, and one class-0 strip. The tests read the grid's rows,
 * caption, colours and position straight from the window's fields.
 */
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

class TeststripsTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.Build();
        config().gAppFolder = "C:\\app";
        config().gStripDb = "C:\\app\\speedsys\\AllStrips.mdb";
        machine.files.CreateFolders("C:\\app");
        machine.files.SetCurrentFolder("C:\\app");
        test::CatalogueBuilder()
            .Add({.strip = "Zeta", .stripId = "1", .bright = 1})
            .Add({.strip = "alpha", .stripId = "2", .selected = "No", .bright = 1})
            .Add({.strip = "Class Zero", .stripId = "1", .bright = 0})
            .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    Teststrips& window() { return machine.module().approvedStrips; }
    std::vector<std::string> FirstColumn() {
        std::vector<std::string> names;
        for (const auto& row : window().rows) {
            names.push_back(row[0]);
        }
        return names;
    }
    test::TestMachine machine;
};

using Names = std::vector<std::string>;

// Model 1 reads class 1: alpha sorts before Zeta because the order ignores case, and row 0 shows
// the record's fields as text, an empty field as an empty string.
TEST_F(TeststripsTest, ModelOneListsClassOneUnderItsOwnCaption) {
    config().gScannerModel = 1;
    window().Form_Load();
    EXPECT_FALSE(window().IsClosed());
    EXPECT_EQ(window().gridCaption, "Test Strips for Brook III Scanner");
    EXPECT_EQ(window().gridBackColour, 15);
    EXPECT_EQ(window().gridForeColour, 0);
    EXPECT_EQ(window().gridHeadingColour, 14);
    EXPECT_EQ(FirstColumn(), (Names{"alpha", "Zeta"})) << "approved or not, by name";
    EXPECT_EQ(window().rows[0],
              (std::vector<std::string>{"alpha", "1", "2", "No", "", "30", "G U", "1", "OK"}));
    EXPECT_EQ(window().top, 100);
    // The left edge centres a width of 11865 twips on the screen and then adds 10.
    EXPECT_EQ(window().left, (test::TestMachine::kScreenWidthTwips - 11865) / 2 + 10);
}

TEST_F(TeststripsTest, OtherModelsListTheirClassUnderTheDesignCaption) {
    const std::pair<std::int16_t, Names> cases[] = {{2, {"Class Zero"}},
                                                    {4, {"Zeta", "alpha", "Class Zero"}}};
    // The same window is loaded once per model without being reset, so the second load follows the
    // first.
    for (const auto& [model, names] : cases) {
        config().gScannerModel = model;
        choices().gBarCodeOK = false;
        window().Form_Load();
        EXPECT_EQ(window().gridCaption, "Test Strips for Brook II Scanner") << model;
        EXPECT_EQ(FirstColumn(), names) << model
                                        << (model == 4 ? ": no class-2 strips, so the "
                                                         "grid keeps its first binding"
                                                       : "");
    }
}

TEST_F(TeststripsTest, TheWindowClosesAtOnceWhileTheBarCodeCheckIsSet) {
    // With the check already set, Form_Load closes the window before any row is read.
    choices().gBarCodeOK = true;
    window().Form_Load();
    EXPECT_TRUE(window().IsClosed());
    EXPECT_TRUE(window().rows.empty());
}

// CloseBox leaves gBarCodeOK false while EXIT_Click sets it and closes; Form_Load reopens the
// window between them.
TEST_F(TeststripsTest, ExitSetsTheBarCodeCheckButTheCloseBoxDoesNot) {
    choices().gBarCodeOK = false;
    window().Form_Load();
    window().CloseBox();
    EXPECT_FALSE(choices().gBarCodeOK);
    window().Form_Load();
    window().EXIT_Click();
    EXPECT_TRUE(choices().gBarCodeOK);
    EXPECT_TRUE(window().IsClosed());
}

TEST_F(TeststripsTest, AMissingCatalogueIsReportedAndTheGridStaysEmpty) {
    std::filesystem::remove(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    machine.person.ExpectMessage(
        "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb was not found.");
    // Form_Load reports the missing catalogue to the operator and leaves rows empty instead of
    // throwing.
    window().Form_Load();
    EXPECT_TRUE(window().rows.empty());
    EXPECT_TRUE(machine.person.ScriptDone());
}

} // namespace
} // namespace brook
