/*
 * Copies one table of an Access file into a new SQLite file. Importer holds the state for a single
 * run. Run refuses non-Jet files and existing targets. OpenTable then opens the table through MDB
 * Tools and binds one buffer per column, and for a catalogue the required fields and the id key
 * are checked. The table is then built in a side file: CreateStatement and BEGIN, CopyRows
 * fetching each Access row into the bound buffers and BindValue turning each buffer into a typed
 * SQLite value, then COMMIT. The side file is renamed onto the target only when every step
 * succeeded. The deleter structs let unique_ptr release each C library handle with its own free
 * call.
 */
#include "catalogue/AccessImport.h"

#include "catalogue/Database.h"
#include "catalogue/JetFile.h"
#include "catalogue/StripCatalogue.h"
#include "vb/VbText.h"

#include <algorithm>
#include <cstdlib>
#include <mdbtools.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace brook {
namespace {

// Dates arrive in the bound buffers as text in this layout and are stored as that text.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
// Compared against lower-cased field names, so a field spelled ID or Id also becomes the key.
constexpr const char* kKeyColumn = "id";

struct MdbCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
struct SqliteCloser {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct GFreer {
    void operator()(void* memory) const { g_free(memory); }
};

enum class Kind { Whole, Real, Text, Blob };

// Chooses the SQLite storage of an Access column; yes/no comes through as numbers, since OpenTable
// asks MDB Tools for numeric booleans.
Kind KindOf(int columnType) {
    switch (columnType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return Kind::Whole;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return Kind::Real;
    case MDB_OLE:
    case MDB_BINARY:
        return Kind::Blob;
    default: // text, memo, dates (as text), replication ids
        return Kind::Text;
    }
}

// The key column never comes through here; CreateStatement declares it INTEGER PRIMARY KEY itself.
const char* DeclaredType(Kind kind, bool catalogue) {
    switch (kind) {
    case Kind::Whole:
        return "INTEGER";
    case Kind::Real:
        return "REAL";
    case Kind::Blob:
        return "BLOB";
    case Kind::Text:
        break;
    }
    // The catalogue's engine compared text without regard to case; the module's queries
    // rely on it.
    return catalogue ? "TEXT COLLATE NOCASE" : "TEXT";
}

// One Access column with its receive buffer: mdb_fetch_row writes the row's value into bound and
// its byte count into length.
struct Column {
    MdbColumn* source;
    std::string name;
    Kind kind;
    std::unique_ptr<char, GFreer> bound;
    int length = 0;
};

AccessImport::Outcome Refused(std::string message) {
    return {false, std::move(message), 0};
}

class Importer {
public:
    // catalogue_ is true only for As::Catalogue; it selects the Strips table, the field checks,
    // the id key and case-blind text.
    Importer(const std::filesystem::path& access, const std::filesystem::path& target,
             std::string table, AccessImport::As as)
        : access_(access)
        , target_(target)
        , table_(std::move(table))
        , catalogue_(as == AccessImport::As::Catalogue) {}

    AccessImport::Outcome Run();

private:
    std::optional<std::string> OpenTable();
    std::optional<std::string> CheckCatalogueFields() const;
    std::string CreateStatement() const;
    // The catalogue is always the table Strips, whatever the Access table is called.
    std::string TargetTable() const { return catalogue_ ? AccessImport::kCatalogueTable : table_; }
    std::optional<std::string> CopyRows(sqlite3* db);
    bool BindValue(sqlite3_stmt* insert, int index, Column& column);

    std::filesystem::path access_;
    std::filesystem::path target_;
    std::string table_;
    bool catalogue_;
    std::unique_ptr<MdbHandle, MdbCloser> mdb_;
    std::unique_ptr<MdbTableDef, TableFreer> source_;
    std::vector<Column> columns_;
    int keyColumn_ = -1; // the Access column that becomes the key, if any
    std::size_t rows_ = 0;
};

std::optional<std::string> Importer::OpenTable() {
    // MDB Tools reads the file through its own handle; nothing is ever written to it.
    mdb_.reset(mdb_open(access_.c_str(), MDB_NOFLAGS));
    if (!mdb_) {
        return access_.string() + " cannot be opened as an Access database.";
    }
    // Both formats must be set before any row is fetched, because they decide the text placed in
    // the bound buffers.
    mdb_set_date_fmt(mdb_.get(), kDateFormat);
    mdb_set_boolean_fmt_numbers(mdb_.get());
    // The table catalogue has to be read before a table can be looked up by name.
    if (mdb_read_catalog(mdb_.get(), MDB_TABLE) == nullptr) {
        return access_.string() + ": its list of tables cannot be read.";
    }
    // mdb_read_table_by_name takes a non-const char*, so it is given a copy of the name.
    std::string name = table_;
    source_.reset(mdb_read_table_by_name(mdb_.get(), name.data(), MDB_TABLE));
    if (!source_) {
        return access_.string() + " has no table " + table_ + ".";
    }
    if (mdb_read_columns(source_.get()) == nullptr) {
        return access_.string() + ": the fields of the table " + table_ + " cannot be read.";
    }
    for (unsigned i = 0; i < source_->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(source_->columns, i));
        // Each buffer is bind_size + 1 zeroed bytes, leaving room for a terminator after the
        // largest bound value.
        columns_.push_back({column, column->name, KindOf(column->col_type),
                            std::unique_ptr<char, GFreer>(
                                static_cast<char*>(g_malloc0(mdb_.get()->bind_size + 1))),
                            0});
    }
    // Binding happens only after columns_ is complete, because mdb_bind_column keeps the address
    // of each length field and a push_back that reallocates the vector would move it; columns_
    // must not grow after this point. Columns are numbered from 1.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        mdb_bind_column(source_.get(), static_cast<int>(i) + 1, columns_[i].bound.get(),
                        &columns_[i].length);
    }
    return std::nullopt;
}

std::optional<std::string> Importer::CheckCatalogueFields() const {
    std::vector<std::string> missing;
    for (const auto& field : StripCatalogue::RequiredFields()) {
        // Field names match without regard to case; for example, strip satisfies STRIP.
        bool there = std::any_of(columns_.begin(), columns_.end(), [&](const Column& column) {
            return vb::LCase(column.name) == vb::LCase(field);
        });
        if (!there) {
            missing.push_back(field);
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    std::string list;
    for (const auto& field : missing) {
        list += (list.empty() ? "" : ", ") + field;
    }
    // With two fields missing, such as STRIP and FORMULA, the message reads "lacks the fields
    // STRIP, FORMULA the module reads".
    return access_.string() + ": the table " + table_ + " lacks the field" +
           (missing.size() > 1 ? "s " : " ") + list + " the module reads.";
}

std::string Importer::CreateStatement() const {
    std::string sql = "CREATE TABLE " + Database::QuotedName(TargetTable()) + " (";
    bool first = true;
    // A catalogue whose Access table has no id column gets a new id column first, declared INTEGER
    // PRIMARY KEY. CopyRows never names it, so SQLite numbers the rows itself.
    if (catalogue_ && keyColumn_ < 0) {
        sql += std::string(kKeyColumn) + " INTEGER PRIMARY KEY";
        first = false;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        sql += (first ? "" : ", ") + Database::QuotedName(columns_[i].name) + " ";
        // An Access id column keeps its own position and becomes the primary key; its values are
        // inserted as they are.
        sql += static_cast<int>(i) == keyColumn_ ? "INTEGER PRIMARY KEY"
                                                 : DeclaredType(columns_[i].kind, catalogue_);
        first = false;
    }
    return sql + ")";
}

bool Importer::BindValue(sqlite3_stmt* insert, int index, Column& column) {
    const char* text = column.bound.get();
    // A negative length counts as empty.
    auto length = static_cast<std::size_t>(std::max(column.length, 0));
    if (column.kind == Kind::Blob && column.source->col_type == MDB_OLE) {
        // The bound value is only the object's header; the object itself lies on pages of its
        // own.
        std::size_t size = 0;
        // mdb_ole_read_full is called only when the header has bytes; a NULL result, or an empty
        // header, stores NULL.
        std::unique_ptr<void, GFreer> data(
            length > 0 ? mdb_ole_read_full(mdb_.get(), column.source, &size) : nullptr);
        if (!data) {
            return sqlite3_bind_null(insert, index) == SQLITE_OK;
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes before data frees them at the end of this
        // scope.
        return sqlite3_bind_blob64(insert, index, data.get(), size, SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (column.kind == Kind::Blob) {
        return (length == 0 ? sqlite3_bind_null(insert, index)
                            : sqlite3_bind_blob64(insert, index, text, length, SQLITE_TRANSIENT)) ==
               SQLITE_OK;
    }
    // An empty number or binary field becomes NULL; an empty text field becomes "".
    if (length == 0) {
        // MDB Tools gives no length for an empty field; a text field keeps its empty text.
        return (column.kind == Kind::Text ? sqlite3_bind_text(insert, index, "", 0, SQLITE_STATIC)
                                          : sqlite3_bind_null(insert, index)) == SQLITE_OK;
    }
    std::string value(text, length);
    char* end = nullptr;
    if (column.kind == Kind::Whole) {
        // A number is stored as a number only if the whole text parses; for example, "12" becomes
        // the integer 12, while "12.5" in a whole-number column falls through and is stored as the
        // text "12.5".
        long long number = std::strtoll(value.c_str(), &end, 10);
        if (end != nullptr && *end == '\0') {
            return sqlite3_bind_int64(insert, index, number) == SQLITE_OK;
        }
    } else if (column.kind == Kind::Real) {
        double number = std::strtod(value.c_str(), &end);
        if (end != nullptr && *end == '\0') {
            return sqlite3_bind_double(insert, index, number) == SQLITE_OK;
        }
    }
    return sqlite3_bind_text64(insert, index, value.data(), value.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::optional<std::string> Importer::CopyRows(sqlite3* db) {
    // One prepared INSERT serves every row, with one placeholder per Access column in columns_
    // order; the value for column i is bound at index i + 1.
    std::string sql = "INSERT INTO " + Database::QuotedName(TargetTable()) + " (";
    std::string places;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + Database::QuotedName(columns_[i].name);
        places += i == 0 ? "?" : ", ?";
    }
    sql += ") VALUES (" + places + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        return std::string("the new table cannot be filled: ") + sqlite3_errmsg(db);
    }
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> insert(raw);
    // Rewinding starts the fetch at the first row, and each mdb_fetch_row refills every bound
    // buffer.
    mdb_rewind_table(source_.get());
    while (mdb_fetch_row(source_.get()) != 0) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            // A failure returns at once with the transaction still open. Run then closes the
            // database and deletes the side file, so no partial table survives.
            if (!BindValue(insert.get(), static_cast<int>(i) + 1, columns_[i])) {
                return std::string("a value cannot be stored: ") + sqlite3_errmsg(db);
            }
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            // The row is numbered from 1, counting the rows already stored.
            return "row " + std::to_string(rows_ + 1) + " cannot be stored: " + sqlite3_errmsg(db);
        }
        // Reset lets the same statement take the next row; each new bind replaces the value from
        // the row before.
        sqlite3_reset(insert.get());
        ++rows_;
    }
    return std::nullopt;
}

AccessImport::Outcome Importer::Run() {
    std::error_code error;
    if (!IsJetFile(access_)) {
        return Refused(access_.string() + " is not an Access (Jet) database.");
    }
    // symlink_status counts even a link whose target is missing as existing, so no path that is
    // already taken is ever overwritten.
    if (std::filesystem::symlink_status(target_, error).type() !=
        std::filesystem::file_type::not_found) {
        return Refused(target_.string() + " exists already; it was left as it is.");
    }
    if (auto problem = OpenTable()) {
        return Refused(*problem);
    }
    if (catalogue_) {
        if (auto problem = CheckCatalogueFields()) {
            return Refused(*problem);
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (vb::LCase(columns_[i].name) == kKeyColumn) {
                if (columns_[i].kind != Kind::Whole) {
                    return Refused(access_.string() + ": the field " + columns_[i].name +
                                   " is not a whole number, and the module keys records by it.");
                }
                keyColumn_ = static_cast<int>(i);
            }
        }
    }

    // Built under a name of its own and renamed when whole: a failed import leaves nothing,
    // and what a failed one left is replaced.
    std::filesystem::path partial = target_;
    // For example, a target of strips.db is built as strips.db.import-partial; any leftover from
    // an earlier failed run is deleted first.
    partial += ".import-partial";
    std::filesystem::remove(partial, error);
    sqlite3* raw = nullptr;
    int status =
        sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    std::optional<std::string> problem;
    if (status != SQLITE_OK) {
        problem = std::string("it cannot be created: ") + sqlite3_errstr(status);
    } else if (sqlite3_exec(db.get(), (CreateStatement() + "; BEGIN").c_str(), nullptr, nullptr,
                            nullptr) != SQLITE_OK) {
        problem = std::string("its table cannot be made: ") + sqlite3_errmsg(db.get());
    } else if ((problem = CopyRows(db.get()))) {
    } else if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = std::string("it cannot be written: ") + sqlite3_errmsg(db.get());
    }
    // The database is closed before the rename, so the file renamed into place is complete.
    db.reset();
    if (!problem) {
        std::filesystem::rename(partial, target_, error);
        if (error) {
            problem = "it cannot be put in place: " + error.message();
        }
    }
    if (problem) {
        std::filesystem::remove(partial, error);
        return Refused("The import into " + target_.string() + " failed, " + *problem);
    }
    // The message counts rows in the singular for exactly one: "imported 1 record of the table …".
    return {true,
            "imported " + std::to_string(rows_) + " record" + (rows_ == 1 ? "" : "s") +
                " of the table " + table_ + " of " + access_.string() + " into " + target_.string(),
            rows_};
}

} // namespace

// Each call builds a fresh Importer, so nothing carries over from one import to the next.
AccessImport::Outcome AccessImport::Import(const std::filesystem::path& access,
                                           const std::filesystem::path& target,
                                           const std::string& table, As as) {
    return Importer(access, target, table, as).Run();
}

} // namespace brook
