#pragma once

#include "catalogue/FieldValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brook {

// One open SQLite database; the connection closes with the last owner. The connection knows
// the classic VAL function as jet_val.
class Database {
public:
    enum class Access { ReadOnly, ReadWrite, Create };

    struct Rows {
        std::vector<std::string> columns;
        std::vector<std::vector<FieldValue>> rows;
    };

    // Throws CatalogueError naming the file when it cannot be opened.
    static std::shared_ptr<Database> Open(const std::filesystem::path& file, Access access,
                                          std::string displayName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with text parameters bound in order; throws CatalogueError.
    Rows Query(std::string_view sql, const std::vector<FieldValue>& parameters = {});
    void Execute(std::string_view sql, const std::vector<FieldValue>& parameters = {});
    // Runs statements separated by semicolons, without parameters.
    void ExecuteScript(std::string_view sql);

    // A table or field name as SQL names it, in double quotes, whatever it holds.
    static std::string QuotedName(std::string_view name);

    const std::string& DisplayName() const { return displayName_; }
    // True while a transaction begun on this connection is open.
    bool InTransaction() const;

private:
    Database(sqlite3* handle, std::string displayName);
    Rows Run(std::string_view sql, const std::vector<FieldValue>& parameters,
             std::string_view what);
    [[noreturn]] void Fail(std::string_view what) const;

    // A statement prepared once and kept for the connection's life: the module runs the same
    // few query texts again and again.
    sqlite3_stmt* Prepared(std::string_view sql, std::string_view what);

    sqlite3* handle_;
    std::string displayName_;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

} // namespace brook
