/*
 * Wraps one SQLite connection. Open creates it, registers jet_val and sets a busy wait, and the
 * destructor finalizes every kept statement before closing. Query and Execute share Run, which
 * takes a statement from the cache kept by Prepared, binds the FieldValue parameters, gathers
 * every row into Rows and relies on StatementUse to reset the statement however Run ends.
 * ExecuteScript runs unprepared text such as transaction control. Each failure becomes a
 * CatalogueError carrying the display name and SQLite's reason.
 */
#include "catalogue/Database.h"

#include "catalogue/CatalogueError.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

#include <sqlite3.h>

namespace brook {
namespace {

// A kept statement in use: reset and its parameters cleared on every path out, ready for
// the next run.
struct StatementUse {
    sqlite3_stmt* handle = nullptr;
    // This runs on a normal return and on the throw from Fail alike, so a cached statement is
    // never left mid-step or holding the previous call's bound values.
    ~StatementUse() {
        sqlite3_reset(handle);
        sqlite3_clear_bindings(handle);
    }
};

void JetVal(sqlite3_context* context, int, sqlite3_value** arguments) {
    // A NULL argument gives NULL. Text that vb::Val rejects also gives NULL instead of an SQL
    // error, so a bad value simply fails to match.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    try {
        sqlite3_result_double(context, vb::Val(text == nullptr ? "" : text));
    } catch (const vb::VbError&) {
        sqlite3_result_null(context);
    }
}

FieldValue ColumnValue(sqlite3_stmt* statement, int column) {
    // Blob columns fall through to the default branch and are read as text of their byte length.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return std::monostate{};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        int length = sqlite3_column_bytes(statement, column);
        // The byte count is used instead of the terminator, so text that holds zero bytes stays
        // whole.
        return std::string(text == nullptr ? "" : text, static_cast<std::size_t>(length));
    }
    }
}

} // namespace

Database::Database(sqlite3* handle, std::string displayName)
    : handle_(handle)
    , displayName_(std::move(displayName)) {}

Database::~Database() {
    // Every kept statement must be finalized before the close, because sqlite3_close refuses to
    // close a connection that still has unfinalized statements.
    for (auto& [sql, statement] : prepared_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle_);
}

sqlite3_stmt* Database::Prepared(std::string_view sql, std::string_view what) {
    std::string key(sql);
    // The cache is keyed by the exact SQL text, so texts that differ only in spacing are prepared
    // and kept separately.
    if (auto kept = prepared_.find(key); kept != prepared_.end()) {
        return kept->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle_, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        // On failure the handle may be null; finalize accepts that. Fail then throws, so nothing
        // enters the cache.
        sqlite3_finalize(statement);
        Fail(what);
    }
    prepared_.emplace(std::move(key), statement);
    return statement;
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(handle_) == 0;
}

std::shared_ptr<Database> Database::Open(const std::filesystem::path& file, Access access,
                                         std::string displayName) {
    // ReadWrite and Create both open for writing; only Create may make a file that does not exist
    // yet.
    int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (access == Access::Create) {
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* handle = nullptr;
    int status = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    if (status != SQLITE_OK) {
        // When no handle was made, only the status code can be described.
        std::string reason = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(status);
        sqlite3_close(handle);
        throw CatalogueError("The strip catalogue " + displayName + " cannot be opened: " + reason +
                             ".");
    }
    // The object is made before the remaining setup, so from here on it owns the handle and closes
    // it.
    std::shared_ptr<Database> database(new Database(handle, std::move(displayName)));
    // Waits up to 2000 milliseconds for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(handle, 2000);
    sqlite3_create_function(handle, "jet_val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            JetVal, nullptr, nullptr);
    return database;
}

std::string Database::QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // Each double quote inside is doubled, so the name a"b becomes "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

void Database::Fail(std::string_view what) const {
    throw CatalogueError("The strip catalogue " + displayName_ + " cannot be " + std::string(what) +
                         ": " + sqlite3_errmsg(handle_) + ".");
}

Database::Rows Database::Query(std::string_view sql, const std::vector<FieldValue>& parameters) {
    return Run(sql, parameters, "read");
}

Database::Rows Database::Run(std::string_view sql, const std::vector<FieldValue>& parameters,
                             std::string_view what) {
    StatementUse statement{Prepared(sql, what)};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1. A monostate value falls to the last branch and binds
        // NULL.
        int index = static_cast<int>(i) + 1;
        const FieldValue& value = parameters[i];
        if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text for the statement's use.
            sqlite3_bind_text(statement.handle, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement.handle, index, *whole);
        } else if (const auto* number = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement.handle, index, *number);
        } else {
            sqlite3_bind_null(statement.handle, index);
        }
    }
    Rows result;
    int columns = sqlite3_column_count(statement.handle);
    // Column names are read before stepping, so a query that returns no rows still reports its
    // columns.
    for (int c = 0; c < columns; ++c) {
        result.columns.emplace_back(sqlite3_column_name(statement.handle, c));
    }
    for (;;) {
        int status = sqlite3_step(statement.handle);
        if (status == SQLITE_DONE) {
            break;
        }
        // Any status other than a row or done, such as busy after the timeout, throws with the
        // connection's error message.
        if (status != SQLITE_ROW) {
            Fail(what);
        }
        std::vector<FieldValue> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            row.push_back(ColumnValue(statement.handle, c));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

void Database::Execute(std::string_view sql, const std::vector<FieldValue>& parameters) {
    Run(sql, parameters, "written");
}

void Database::ExecuteScript(std::string_view sql) {
    std::string text(sql);
    char* error = nullptr;
    // Statements run in turn; when one fails, the statements before it have already taken effect.
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw CatalogueError("The strip catalogue " + displayName_ +
                             " cannot be written: " + reason + ".");
    }
}

} // namespace brook
