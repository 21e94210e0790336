/*
 * Tests the strip catalogue's queries against small catalogue files written under a temporary
 * prefix. The checks cover which records each query selects, how the name query takes a strip
 * name, which errors name a missing or damaged catalogue, and whether each read sees the file as
 * it now is on the disk. The fixture writes a builder's records to the drive_c path behind
 * kCatalogue. It then runs queries through StripCatalogue by that Windows path and collects the
 * STRIP field of each record in order. A test must call Write before its first query, because
 * until then no file exists and a read reports it as not found.
 */
#include "catalogue/CatalogueError.h"
#include "catalogue/Database.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "platform/FileSystem.h"
#include "support/CatalogueBuilder.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The Windows path the catalogue is asked for; Write puts the file at the matching drive_c path
// under the prefix root.
constexpr const char* kCatalogue = "C:\\app\\speedsys\\AllStrips.mdb";

class CatalogueQueriesTest : public ::testing::Test {
protected:
    // Replaces whatever catalogue is on the disk, which the last test uses to swap the file
    // between reads.
    void Write(const test::CatalogueBuilder& builder) {
        builder.WriteTo(prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    }
    // Walks from MoveFirst until EOF, so an empty result gives an empty vector; the field name is
    // written in lower case because RecordSet matches field names whatever their case.
    std::vector<std::string> NamesOf(std::string_view query) {
        RecordSet records = catalogue.Run(kCatalogue, query);
        std::vector<std::string> names;
        for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
            names.push_back(records.Text("strip"));
        }
        return names;
    }
    // Members are built in declaration order, so the prefix exists before the FileSystem made from
    // it, and that before the catalogue that holds it.
    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
    StripCatalogue catalogue{files};
};

using Names = std::vector<std::string>;

// Eight records differ only in SELECTED; the model-2, sanitizer-1 query must keep just those whose
// first character is Y or y, so a leading blank, an empty text, N and No are all left out.
TEST_F(CatalogueQueriesTest, ApprovalIsAFirstLetterYInAnyCase) {
    test::CatalogueBuilder builder;
    for (const char* selected : {"yes", "Y", "y", "Yes please", "No", "", "N", " Y"}) {
        builder.Add({.strip = std::string("selected '") + selected + "'", .selected = selected});
    }
    Write(builder);
    Names approved = NamesOf(queries::RightChannelQuery(2, 1));
    // std::sort orders by bytes, which puts the upper-case names first in the expected list
    // whatever order the query returned.
    std::sort(approved.begin(), approved.end());
    EXPECT_EQ(approved,
              (Names{"selected 'Y'", "selected 'Yes please'", "selected 'y'", "selected 'yes'"}));
    // kG0 applies no SELECTED test, so all eight records come back.
    EXPECT_EQ(NamesOf(queries::kG0).size(), 8u) << "the grid lists every strip of the class";
}

// STRIPID is text: the right-channel query compares it with '1', so 01 does not match, while kS0
// keeps ids whose number is above zero, dropping 0 and x, and orders by the text, giving 01, 1,
// 10, 2.
TEST_F(CatalogueQueriesTest, StripIdIsComparedAsTextButCountsByItsNumber) {
    Write(test::CatalogueBuilder()
              .Add({.strip = "one", .stripId = "1"})
              .Add({.strip = "zero one", .stripId = "01"})
              .Add({.strip = "ten", .stripId = "10"})
              .Add({.strip = "two", .stripId = "2"})
              .Add({.strip = "none", .stripId = "0"})
              .Add({.strip = "word", .stripId = "x"}));
    EXPECT_EQ(NamesOf(queries::RightChannelQuery(2, 1)), Names{"one"});
    EXPECT_EQ(NamesOf(queries::kS0), (Names{"zero one", "one", "ten", "two"}));
}

TEST_F(CatalogueQueriesTest, ClassesAndSidesSelectTheirRecords) {
    Write(test::CatalogueBuilder()
              .Add({.strip = "right 0", .bright = 0})
              .Add({.strip = "right 1", .bright = 1})
              .Add({.strip = "right 2", .bright = 2})
              .Add({.strip = "Left b", .stripId = "0", .side = "L", .bright = 1})
              .Add({.strip = "left a", .stripId = "0", .side = "l", .bright = 0})
              .Add({.strip = "left c", .stripId = "0", .selected = "N", .side = "L", .bright = 0}));
    // Model 1 reads class 1 and model 5 reads class 2, as BrightnessClass maps them.
    EXPECT_EQ(NamesOf(queries::RightChannelQuery(1, 1)), Names{"right 1"});
    EXPECT_EQ(NamesOf(queries::RightChannelQuery(5, 1)), Names{"right 2"});
    // kA has no ORDER BY, so records come in the order they were added; side L and l both match
    // because the comparison ignores case.
    EXPECT_EQ(NamesOf(queries::kA), (Names{"Left b", "left a"})) << "database order";
    EXPECT_EQ(NamesOf(queries::LeftChannelQuery(2)), Names{"left a"});
    EXPECT_EQ(NamesOf(queries::LeftChartQuery(2)), Names{"left a"});
    // Model 4 gets kL2, which selects BRIGHT 1 whatever the model's own class, so Left b is
    // chosen.
    EXPECT_EQ(NamesOf(queries::LeftChartQuery(4)), Names{"Left b"});
    // The grid takes class 0 from both sides, the unapproved left c included, ordered by STRIP.
    EXPECT_EQ(NamesOf(queries::GridQuery(2)), (Names{"left a", "left c", "right 0"}));
}

// The name is bound as a parameter: a quote stays part of the name, a name shaped like SQL matches
// only its own record, the match ignores case, and an empty name finds nothing.
TEST_F(CatalogueQueriesTest, NamesAreBoundNeverPasted) {
    Write(test::CatalogueBuilder()
              .Add({.strip = "Pat's Borate", .side = "L"})
              .Add({.strip = "x' OR '1'='1"})
              .Add({.strip = "plain"}));
    RecordSet found = catalogue.RunNameQuery(kCatalogue, "pat's borate");
    ASSERT_EQ(found.RecordCount(), 1);
    // The field name matches whatever its case, and the stored text keeps its own case though the
    // search used another.
    EXPECT_EQ(found.Text("STRIP"), "Pat's Borate");
    EXPECT_EQ(catalogue.RunNameQuery(kCatalogue, "x' OR '1'='1").RecordCount(), 1);
    EXPECT_TRUE(catalogue.RunNameQuery(kCatalogue, "").IsEmpty());
}

// Each case damages the file further and reading through kA must raise a CatalogueError with
// exactly that message.
TEST_F(CatalogueQueriesTest, AMissingOrBrokenCatalogueIsNamedInTheError) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] {}, "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb was not found."},
        {[this] {
             prefix.WriteHostFile("drive_c/app/speedsys/AllStrips.mdb", "not a database at all");
         },
         "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb cannot be read: file is not a "
         "database."},
        {[this] {
             // An empty file replaces the text so RunSql can create a table in it; SQLite treats a
             // zero-length file as an empty database.
             prefix.WriteHostFile("drive_c/app/speedsys/AllStrips.mdb", "");
             test::RunSql(prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb",
                          "CREATE TABLE Other (x)");
         },
         "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb has no table Strips."},
        // An unknown column must not read as a text that matches no row.
        {[this] {
             // Starts again from a one-record catalogue and drops two fields, and the message must
             // list both.
             std::filesystem::remove(prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
             test::CatalogueBuilder().Add({}).WriteTo(prefix.Root() /
                                                      "drive_c/app/speedsys/AllStrips.mdb");
             test::RunSql(prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb",
                          "ALTER TABLE Strips DROP COLUMN SELECTED; "
                          "ALTER TABLE Strips DROP COLUMN BRIGHT");
         },
         "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb has no field SELECTED, BRIGHT in "
         "its table Strips; the module reads them."},
    };
    // damage is never undone, so each case acts on the file the one before left.
    for (const auto& [damage, message] : cases) {
        damage();
        try {
            catalogue.Run(kCatalogue, queries::kA);
            // Reached only when Run returned; ADD_FAILURE records the failure without stopping the
            // remaining cases.
            ADD_FAILURE() << "no error for: " << message;
        } catch (const CatalogueError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The connection is kept between reads of the same file; none of these may be missed.
TEST_F(CatalogueQueriesTest, EveryReadSeesTheCatalogueAsItIsOnTheDisk) {
    const auto file = prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb";
    // Opens the file read-write apart from the catalogue, so the change is stored while the
    // catalogue still keeps its own connection.
    auto changeInPlace = [&file](const std::string& sql) {
        Database::Open(file, Database::Access::ReadWrite, "by hand")->Execute(sql);
    };
    Write(test::CatalogueBuilder().Add({.strip = "First"}));
    EXPECT_EQ(NamesOf("Select * FROM Strips"), Names{"First"});
    EXPECT_EQ(NamesOf("Select * FROM Strips"), Names{"First"})
        << "read again through the kept query";

    // The file is replaced on the disk while the catalogue still keeps its connection to the old
    // one.
    Write(test::CatalogueBuilder().Add({.strip = "Second"}));
    EXPECT_EQ(NamesOf("Select * FROM Strips"), Names{"Second"}) << "a file replaced on the disk";

    changeInPlace("UPDATE Strips SET STRIP = 'Third'");
    EXPECT_EQ(NamesOf("Select * FROM Strips"), Names{"Third"}) << "a change another program stored";

    // RunNameQuery must bind the name anew on each call, so after the update Second no longer
    // matches.
    EXPECT_EQ(catalogue.RunNameQuery(kCatalogue, "Third").RecordCount(), 1);
    EXPECT_TRUE(catalogue.RunNameQuery(kCatalogue, "Second").IsEmpty())
        << "the kept query takes each name anew";

    // A field dropped after earlier reads succeeded must still be caught, so the field check runs
    // on each read and not only when the connection opened.
    changeInPlace("ALTER TABLE Strips DROP COLUMN OKAY");
    try {
        NamesOf("Select * FROM Strips");
        FAIL() << "a catalogue that lost a field was read";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("has no field OKAY"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace brook
