#pragma once

#include "catalogue/FieldValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

class Database;

// The records a query selected, in its order, with a current-record position: the operations
// the module's catalogue code uses (first, last, next, before-first and after-last tests,
// record count, field reads by name in any case, and editing the current record).
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(std::shared_ptr<Database> database, std::vector<std::string> columns,
              std::vector<std::vector<FieldValue>> rows);

    bool IsEmpty() const { return rows_.empty(); }
    bool IsBOF() const { return rows_.empty() || position_ < 0; }
    bool IsEOF() const { return rows_.empty() || position_ >= static_cast<int>(rows_.size()); }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    int Position() const { return position_; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();

    // The current record's field; throws CatalogueError naming file, strip and field when
    // there is no current record or no such field.
    const FieldValue& Field(std::string_view name) const;
    // The field as text; a number gives its general text, an empty field "".
    std::string Text(std::string_view name) const;
    // The field as a 16-bit whole number (nearest, ties to even); throws CatalogueError when it
    // is empty, not a number or out of range.
    std::int16_t WholeNumber(std::string_view name) const;
    // The same, refused (CatalogueError naming file, strip and field) outside minimum..maximum.
    std::int16_t WholeNumberIn(std::string_view name, std::int16_t minimum,
                               std::int16_t maximum) const;
    // A problem with a field of the current record, named as the module names them.
    [[noreturn]] void Refuse(std::string_view field, const std::string& problem) const {
        FieldProblem(field, problem);
    }
    const std::vector<std::string>& Columns() const { return columns_; }

    // Editing: begin, assign text fields, store in one transaction. After storing, the edited
    // record stays current (the last stored record).
    void Edit();
    void SetText(std::string_view name, std::string text);
    void Update();
    void MakeLastModifiedCurrent();

private:
    int ColumnIndex(std::string_view name) const;
    std::string StripNameForMessages() const;
    [[noreturn]] void FieldProblem(std::string_view field, const std::string& problem) const;
    void RequireCurrent() const;

    std::shared_ptr<Database> database_;
    std::vector<std::string> columns_;
    std::vector<std::vector<FieldValue>> rows_;
    int position_ = 0;
    bool editing_ = false;
    std::map<int, std::string> pending_;
    int lastModified_ = -1;
};

} // namespace brook
