/*
 * Finds the strip catalogue file, opens it as a SQLite database, refuses it unless table Strips
 * has every field the module reads, and runs Jet-dialect query texts on it as record sets. Open
 * picks the file: the fixed host file when one is set, else the Windows path mapped through
 * FileSystem. OpenChecked reuses the last connection while path, file stamp and display name are
 * unchanged, and otherwise opens and checks the file anew. Each RecordSet shares ownership of its
 * connection, so it stays usable after the cache moves to another version. CreateEmpty stands
 * apart and makes a new file holding the table.
 */
#include "catalogue/StripCatalogue.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/Database.h"
#include "catalogue/JetFile.h"
#include "catalogue/JetSql.h"
#include "catalogue/StripQueries.h"
#include "platform/FileSystem.h"
#include "vb/VbText.h"

#include <algorithm>
#include <system_error>

namespace brook {

// COLLATE NOCASE on each text column makes a test such as [SIDE]= 'L' match 'l' as well; the
// columns are id plus exactly the names RequiredFields lists.
const char* const StripCatalogue::kCreateTable = R"(CREATE TABLE Strips (
  id INTEGER PRIMARY KEY,
  STRIP TEXT COLLATE NOCASE,
  PADCOUNT INTEGER,
  STRIPID TEXT COLLATE NOCASE,
  SELECTED TEXT COLLATE NOCASE,
  INSTRUCT TEXT COLLATE NOCASE,
  DELAY INTEGER,
  FORMULA TEXT COLLATE NOCASE,
  STRIPNO TEXT COLLATE NOCASE,
  OKAY TEXT COLLATE NOCASE,
  SIDE TEXT COLLATE NOCASE,
  BRIGHT INTEGER,
  Adjust1 TEXT COLLATE NOCASE, Adjust2 TEXT COLLATE NOCASE, Adjust3 TEXT COLLATE NOCASE,
  Adjust4 TEXT COLLATE NOCASE, Adjust5 TEXT COLLATE NOCASE, Adjust6 TEXT COLLATE NOCASE,
  TstNam1 TEXT COLLATE NOCASE, TstNam2 TEXT COLLATE NOCASE, TstNam3 TEXT COLLATE NOCASE,
  TstNam4 TEXT COLLATE NOCASE, TstNam5 TEXT COLLATE NOCASE, TstNam6 TEXT COLLATE NOCASE,
  padloc1 TEXT COLLATE NOCASE, padloc2 TEXT COLLATE NOCASE, padloc3 TEXT COLLATE NOCASE,
  padloc4 TEXT COLLATE NOCASE, padloc5 TEXT COLLATE NOCASE, padloc6 TEXT COLLATE NOCASE
);
)";

const std::vector<std::string>& StripCatalogue::RequiredFields() {
    // Built once on the first call: 11 fixed names followed by Adjust1..Adjust6, TstNam1..TstNam6
    // and padloc1..padloc6, 29 names in all.
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> names = {"STRIP",    "PADCOUNT", "STRIPID", "SELECTED",
                                          "INSTRUCT", "DELAY",    "FORMULA", "STRIPNO",
                                          "OKAY",     "SIDE",     "BRIGHT"};
        for (const char* prefix : {"Adjust", "TstNam", "padloc"}) {
            for (int pad = 1; pad <= 6; ++pad) {
                names.push_back(prefix + std::to_string(pad));
            }
        }
        return names;
    }();
    return fields;
}

namespace {

void RequireFields(Database& database) {
    Database::Rows info = database.Query("PRAGMA table_info(Strips)");
    auto nameColumn = std::find(info.columns.begin(), info.columns.end(), "name");
    if (info.rows.empty() || nameColumn == info.columns.end()) {
        throw CatalogueError("The strip catalogue " + database.DisplayName() +
                             " has no table Strips.");
    }
    auto index = static_cast<std::size_t>(nameColumn - info.columns.begin());
    std::vector<std::string> missing;
    for (const std::string& field : StripCatalogue::RequiredFields()) {
        bool present = std::any_of(info.rows.begin(), info.rows.end(), [&](const auto& row) {
            // A name cell that is not text never matches; names compare ignoring case, so a column
            // "strip" satisfies "STRIP".
            const auto* name = std::get_if<std::string>(&row[index]);
            return name != nullptr && vb::EqualsIgnoringCase(*name, field);
        });
        if (!present) {
            missing.push_back(field);
        }
    }
    // Every missing field is gathered first, so a single error names them all, as in "has no field
    // DELAY, OKAY ... reads them."
    if (!missing.empty()) {
        std::string list;
        for (const std::string& field : missing) {
            list += (list.empty() ? "" : ", ") + field;
        }
        throw CatalogueError("The strip catalogue " + database.DisplayName() + " has no field " +
                             list + " in its table Strips; the module reads " +
                             (missing.size() == 1 ? "it." : "them."));
    }
}

} // namespace

StripCatalogue::StripCatalogue(const FileSystem& files)
    : files_(files) {}

std::shared_ptr<Database> StripCatalogue::Open(std::string_view catalogueFile) {
    // With a host file set, the requested path is ignored; the error_code overloads return false
    // instead of throwing, so an unreadable path is reported as not a file or not found.
    if (hostFile_) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(*hostFile_, error)) {
            bool there = std::filesystem::exists(*hostFile_, error);
            throw CatalogueError("The strip catalogue " + hostFile_->string() +
                                 (there ? " is not a file." : " was not found."));
        }
        return OpenChecked(*hostFile_, hostFile_->string());
    }
    std::string name(catalogueFile);
    auto host = files_.HostPath(catalogueFile);
    if (!host || !files_.FileExists(catalogueFile)) {
        throw CatalogueError("The strip catalogue " + name + " was not found.");
    }
    return OpenChecked(*host, name);
}

std::shared_ptr<Database> StripCatalogue::OpenChecked(const std::filesystem::path& file,
                                                      const std::string& displayName) {
    // A reading looks the catalogue up several times: the same version of the file keeps its
    // connection, its prepared queries and its checked fields.
    std::optional<FileStamp> stamp = StampOf(file);
    // Reuse needs a stamp: when StampOf gives none, the file is opened and checked on every call
    // and never cached. Comparing display names keeps each error naming the path its caller used.
    if (stamp && open_ && open_->file == file && open_->stamp == *stamp &&
        open_->database->DisplayName() == displayName) {
        return open_->database;
    }
    // Dropped before anything can throw, so a refused or failed open leaves no connection to an
    // unchecked version.
    open_.reset();
    // Checked before SQLite opens the file, so a Jet file gets the import advice instead of an
    // open error.
    if (IsJetFile(file)) {
        // A site's catalogue from its Windows installation: say what to do with it.
        throw CatalogueError("The strip catalogue " + displayName +
                             " is an Access (Jet) database, which the module does not read. "
                             "Import it: move it aside (for example to AllStrips-access.mdb) "
                             "and run brookscan-catalogue import AllStrips-access.mdb --db " +
                             file.string() + ".");
    }
    auto database = Database::Open(file, Database::Access::ReadWrite, displayName);
    // Throws before caching, so a catalogue with missing fields is opened and refused again on
    // each lookup.
    RequireFields(*database);
    if (stamp) {
        open_ = OpenVersion{file, *stamp, database};
    }
    return database;
}

RecordSet StripCatalogue::Select(std::string_view catalogueFile, const std::string& sql,
                                 const std::vector<FieldValue>& parameters) {
    // The record set takes a share of the connection and stays valid even if a later Open replaces
    // the cached version.
    auto database = Open(catalogueFile);
    Database::Rows result = database->Query(sql, parameters);
    return RecordSet(database, std::move(result.columns), std::move(result.rows));
}

RecordSet StripCatalogue::Run(std::string_view catalogueFile, std::string_view jetQuery) {
    return Select(catalogueFile, TranslateJetQuery(jetQuery), {});
}

CatalogueEdit StripCatalogue::BeginEdit(std::string_view catalogueFile) {
    return CatalogueEdit(Open(catalogueFile));
}

RecordSet StripCatalogue::RunNameQuery(std::string_view catalogueFile, std::string_view name) {
    // Query N's head ends with "[STRIP]= ", so appending "?" makes the name a bound parameter
    // instead of pasted text.
    std::string sql = TranslateJetQuery(std::string(queries::kNHead) + "?");
    return Select(catalogueFile, sql, {FieldValue(std::string(name))});
}

void StripCatalogue::CreateEmpty(const std::filesystem::path& hostFile) {
    std::error_code error;
    // Anything in the name's place counts, a link to nothing too: its target is not created.
    if (std::filesystem::symlink_status(hostFile, error).type() !=
        std::filesystem::file_type::not_found) {
        throw CatalogueError("The strip catalogue " + hostFile.string() +
                             " exists already; it was left as it is.");
    }
    // Create access makes the new file; the script then adds table Strips with every field
    // RequireFields checks.
    auto database = Database::Open(hostFile, Database::Access::Create, hostFile.string());
    database->ExecuteScript(kCreateTable);
}

} // namespace brook
