/*
 * Tests RecordSet's cursor moves, its reading of fields as text or as 16-bit whole numbers, and
 * its edits. SetUp writes a fresh three-record catalogue for each test. Records come from
 * StripCatalogue::Run or RunNameQuery, and a failed read throws a CatalogueError that names the
 * catalogue, the strip and the field.
 */
#include "catalogue/CatalogueError.h"
#include "catalogue/StripCatalogue.h"
#include "platform/FileSystem.h"
#include "support/CatalogueBuilder.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr const char* kCatalogue = "C:\\speedsys\\AllStrips.mdb";

class RecordSetTest : public ::testing::Test {
protected:
    // The second record has neither PADCOUNT nor DELAY, which gives the empty-field case; the
    // others keep the builder's defaults apart from PADCOUNT.
    void SetUp() override {
        test::CatalogueBuilder()
            .Add({.strip = "first", .padCount = 2})
            .Add({.strip = "second", .padCount = std::nullopt, .delay = std::nullopt})
            .Add({.strip = "third", .padCount = 3})
            .WriteTo(file());
    }
    std::filesystem::path file() const { return prefix.Root() / "drive_c/speedsys/AllStrips.mdb"; }
    RecordSet All() { return catalogue.Run(kCatalogue, "Select * FROM Strips"); }

    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
    StripCatalogue catalogue{files};
};

TEST_F(RecordSetTest, MovesLikeARecordSet) {
    RecordSet records = All();
    // A fresh RecordSet sits on its first record, so BOF is false.
    EXPECT_FALSE(records.IsBOF());
    EXPECT_EQ(records.RecordCount(), 3);
    EXPECT_EQ(records.Text("Strip"), "first");
    records.MoveLast();
    EXPECT_EQ(records.Text("STRIP"), "third");
    records.MoveNext();
    EXPECT_TRUE(records.IsEOF());
    // A further MoveNext past the end leaves the set at EOF instead of failing.
    records.MoveNext();
    EXPECT_TRUE(records.IsEOF());
    records.MoveFirst();
    records.MoveNext();
    EXPECT_EQ(records.Text("strip"), "second");

    RecordSet none = catalogue.RunNameQuery(kCatalogue, "nothing");
    // An empty set is both BOF and EOF, and reading a field from it throws.
    EXPECT_TRUE(none.IsBOF());
    EXPECT_TRUE(none.IsEOF());
    EXPECT_THROW(none.Text("STRIP"), CatalogueError);
}

TEST_F(RecordSetTest, NumbersAreReadAsWholeNumbersOrNamedProblems) {
    RecordSet records = All();
    EXPECT_EQ(records.WholeNumber("PADCOUNT"), 2);
    records.MoveNext();
    try {
        records.WholeNumber("padcount");
        FAIL() << "an empty PADCOUNT was read";
    } catch (const CatalogueError& error) {
        // The message repeats the field name as the caller spelled it, padcount in lower case.
        EXPECT_STREQ(error.what(),
                     "The strip catalogue C:\\speedsys\\AllStrips.mdb has a problem with "
                     "the strip \"second\", field padcount: the field is empty where a "
                     "number is needed.");
    }
    // Both values are stored as text: WholeNumber must round 2.5 to 2, halves going to even, and
    // reject four.
    test::RunSql(file(),
                 "UPDATE Strips SET PADCOUNT = 'four', DELAY = '2.5' WHERE STRIP = 'third'");
    test::RunSql(file(), "UPDATE Strips SET DELAY = 99999 WHERE STRIP = 'first'");
    // A new read replaces records so the rows RunSql changed are seen.
    records = All();
    // 99999 does not fit in 16 bits, so the read throws.
    EXPECT_THROW(records.WholeNumber("DELAY"), CatalogueError) << "out of 16-bit range";
    records.MoveLast();
    EXPECT_EQ(records.WholeNumber("DELAY"), 2) << "halves go to even";
    EXPECT_THROW(records.WholeNumber("PADCOUNT"), CatalogueError);
    EXPECT_THROW(records.Text("NoSuchField"), CatalogueError);
}

// Edit, SetText and Update store the change on the current record. MakeLastModifiedCurrent then
// returns to that record after MoveFirst moved away.
TEST_F(RecordSetTest, EditsAreStoredAndTheRecordStaysCurrent) {
    RecordSet records = All();
    records.MoveLast();
    records.Edit();
    records.SetText("padloc1", std::string(42, '1'));
    records.SetText("PADLOC2", std::string(42, '2'));
    records.Update();
    records.MoveFirst();
    records.MakeLastModifiedCurrent();
    EXPECT_EQ(records.Text("STRIP"), "third");
    EXPECT_EQ(records.Text("padloc1"), std::string(42, '1'));

    // A new name query reads back what Update stored, while first keeps the builder's default
    // PADLOC2 chart.
    RecordSet again = catalogue.RunNameQuery(kCatalogue, "third");
    EXPECT_EQ(again.Text("padloc2"), std::string(42, '2'));
    EXPECT_EQ(catalogue.RunNameQuery(kCatalogue, "first").Text("padloc2"),
              test::Chart({{10, .85}, {5, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}}));
    // SetText without a preceding Edit throws.
    EXPECT_THROW(again.SetText("padloc1", "x"), CatalogueError) << "no edit was begun";
}

} // namespace
} // namespace brook
