/*
 * Checks the import of Access (Jet) databases against sample files from BROOK_JET_DIR. It covers
 * telling a Jet file by its header, refusing a table that lacks the catalogue fields, bringing
 * over a plain table, and the error StripCatalogue raises when a Jet file sits where the catalogue
 * belongs. Every test is skipped when the sample files are absent.
 */
#include "catalogue/AccessImport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/JetFile.h"
#include "catalogue/StripCatalogue.h"
#include "platform/FileSystem.h"
#include "support/TempPrefix.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brook {
namespace {

// BROOK_JET_DIR comes from the build, so the sample databases sit outside the temporary prefix.
const std::filesystem::path kJet = BROOK_JET_DIR;

class AccessImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kJet / "nwind.mdb")) {
            GTEST_SKIP() << "no Access test files in " << kJet;
        }
    }
    test::TempPrefix prefix;
};

TEST_F(AccessImportTest, KnowsAJetFileByItsHeader) {
    prefix.WriteHostFile("empty", "");
    // Only 16 bytes with a Jet-like start: a file this short must not be taken as Jet.
    prefix.WriteHostFile("short", std::string("\0\1\0\0Standard Jet", 16));
    prefix.WriteHostFile("sqlite", "SQLite format 3");
    const struct {
        std::filesystem::path file;
        bool jet;
    } cases[] = {
        {kJet / "nwind.mdb", true},            // Jet 3
        {kJet / "DateTestDatabase.mdb", true}, // Jet 4
        {prefix.Root() / "empty", false},
        {prefix.Root() / "short", false},
        {prefix.Root() / "sqlite", false},
        {prefix.Root() / "missing", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsJetFile(c.file), c.jet) << c.file;
    }
}

TEST_F(AccessImportTest, ATableWithoutTheCatalogueFieldsIsRefusedNamingThem) {
    auto target = prefix.Root() / "catalogue.sqlite";
    // Shippers lacks the catalogue's fields. The refusal lists the missing fields, names padloc6
    // as read by the module, and must leave no target file.
    auto outcome =
        AccessImport::Import(kJet / "nwind.mdb", target, "Shippers", AccessImport::As::Catalogue);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("lacks the fields STRIP, PADCOUNT, STRIPID"), std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("padloc6 the module reads"), std::string::npos)
        << outcome.message;
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(AccessImportTest, APlainTableComesOverWithItsRecords) {
    auto target = prefix.Root() / "shippers.sqlite";
    auto outcome =
        AccessImport::Import(kJet / "nwind.mdb", target, "Shippers", AccessImport::As::PlainTable);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.rows, 3U);
    EXPECT_TRUE(std::filesystem::exists(target));
    // A successful import leaves the target but no .import-partial file next to it.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".import-partial"));
}

TEST_F(AccessImportTest, AJetFileWhereTheCatalogueBelongsIsNamedWithTheImport) {
    // Writing the empty file first creates the speedsys folders, and the copy then overwrites it
    // with a real Jet database.
    prefix.WriteHostFile("drive_c/speedsys/AllStrips.mdb", "");
    std::filesystem::copy_file(kJet / "nwind.mdb", prefix.Root() / "drive_c/speedsys/AllStrips.mdb",
                               std::filesystem::copy_options::overwrite_existing);
    FileSystem files(prefix.GetPrefix());
    StripCatalogue catalogue(files);
    try {
        // Opening the catalogue must throw CatalogueError, whose message names the Windows path as
        // a Jet database and points to the import command.
        catalogue.Run("C:\\speedsys\\AllStrips.mdb", "Select * FROM Strips");
        FAIL() << "a Jet file was read as a catalogue";
    } catch (const CatalogueError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("C:\\speedsys\\AllStrips.mdb is an Access (Jet) database"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("brookscan-catalogue import"), std::string::npos) << message;
    }
}

} // namespace
} // namespace brook
