/*
 * Holds a catalogue query's result in memory with a cursor and reads fields of the current record
 * by column name, ignoring case. Changed text fields are written back to the Strips table by the
 * id column. Reading needs a current record. Writing needs Edit, then SetText for each field, then
 * Update, which stores the changes, copies them into the held row and remembers that row for
 * MakeLastModifiedCurrent. Failures throw CatalogueError with the file name, and for field
 * problems also the strip and field.
 */
#include "catalogue/RecordSet.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/Database.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

namespace brook {
namespace {

constexpr std::string_view kKeyColumn = "id";

} // namespace

RecordSet::RecordSet(std::shared_ptr<Database> database, std::vector<std::string> columns,
                     std::vector<std::vector<FieldValue>> rows)
    : database_(std::move(database))
    , columns_(std::move(columns))
    , rows_(std::move(rows)) {}

void RecordSet::MoveFirst() {
    position_ = 0;
}

void RecordSet::MoveLast() {
    // On an empty set this gives -1.
    position_ = static_cast<int>(rows_.size()) - 1;
}

void RecordSet::MoveNext() {
    // Stops one past the last record, so further calls at the end leave the position there.
    if (position_ < static_cast<int>(rows_.size())) {
        ++position_;
    }
}

int RecordSet::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // The first column whose name matches, ignoring case, wins; -1 means there is none.
        if (vb::EqualsIgnoringCase(columns_[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string RecordSet::StripNameForMessages() const {
    int column = ColumnIndex("STRIP");
    // Called while building error messages, so it never throws: any missing name becomes ?.
    if (column < 0 || IsBOF() || IsEOF()) {
        return "?";
    }
    const auto* name = std::get_if<std::string>(
        &rows_[static_cast<std::size_t>(position_)][static_cast<std::size_t>(column)]);
    return name != nullptr ? *name : "?";
}

void RecordSet::FieldProblem(std::string_view field, const std::string& problem) const {
    std::string file = database_ ? database_->DisplayName() : "(no file)";
    throw CatalogueError("The strip catalogue " + file + " has a problem with the strip \"" +
                         StripNameForMessages() + "\", field " + std::string(field) + ": " +
                         problem + ".");
}

void RecordSet::RequireCurrent() const {
    if (IsBOF() || IsEOF()) {
        std::string file = database_ ? database_->DisplayName() : "(no file)";
        throw CatalogueError("The strip catalogue " + file + " has no current record.");
    }
}

const FieldValue& RecordSet::Field(std::string_view name) const {
    RequireCurrent();
    int column = ColumnIndex(name);
    if (column < 0) {
        FieldProblem(name, "the table Strips has no such field");
    }
    return rows_[static_cast<std::size_t>(position_)][static_cast<std::size_t>(column)];
}

std::int16_t RecordSet::WholeNumberIn(std::string_view name, std::int16_t minimum,
                                      std::int16_t maximum) const {
    std::int16_t value = WholeNumber(name);
    // For example, a value of 7 with a range of 1 to 6 throws a message naming 7 and "1 to 6".
    if (value < minimum || value > maximum) {
        FieldProblem(name, "it is " + std::to_string(value) + ", where " + std::to_string(minimum) +
                               " to " + std::to_string(maximum) + " is needed");
    }
    return value;
}

std::string RecordSet::Text(std::string_view name) const {
    const FieldValue& value = Field(name);
    // Numbers become their text form, and NULL gives empty text instead of an error.
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return vb::CStr(*number);
    }
    return {};
}

std::int16_t RecordSet::WholeNumber(std::string_view name) const {
    const FieldValue& value = Field(name);
    double number = 0.0;
    // NULL and unparseable text are errors; a stored 3, 3.0 or "3" all reach CInt as 3.
    if (IsNull(value)) {
        FieldProblem(name, "the field is empty where a number is needed");
    } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        number = static_cast<double>(*whole);
    } else if (const auto* real = std::get_if<double>(&value)) {
        number = *real;
    } else {
        auto parsed = vb::ParseNumber(std::get<std::string>(value));
        if (!parsed) {
            FieldProblem(name, "\"" + std::get<std::string>(value) + "\" is not a number");
        }
        number = *parsed;
    }
    try {
        // A VbError from CInt becomes a field problem. FieldProblem always throws, so no path
        // returns without a value.
        return vb::CInt(number);
    } catch (const vb::VbError&) {
        FieldProblem(name, vb::CStr(number) + " is out of range");
    }
}

void RecordSet::Edit() {
    RequireCurrent();
    // Beginning an edit discards any earlier changes that were never stored.
    editing_ = true;
    pending_.clear();
}

void RecordSet::SetText(std::string_view name, std::string text) {
    if (!editing_) {
        throw CatalogueError("A catalogue record was changed without beginning an edit.");
    }
    int column = ColumnIndex(name);
    if (column < 0) {
        FieldProblem(name, "the table Strips has no such field");
    }
    // Setting the same field twice keeps the last text, and nothing reaches the database before
    // Update.
    pending_[column] = std::move(text);
}

void RecordSet::Update() {
    if (!editing_) {
        throw CatalogueError("A catalogue record was stored without beginning an edit.");
    }
    RequireCurrent();
    int key = ColumnIndex(kKeyColumn);
    if (key < 0 || !database_) {
        throw CatalogueError("The strip catalogue cannot store this record: it has no key.");
    }
    auto& row = rows_[static_cast<std::size_t>(position_)];
    // With no pending changes nothing is written, yet the edit still ends and this record becomes
    // the last modified.
    if (!pending_.empty()) {
        std::string sql = "UPDATE Strips SET ";
        std::vector<FieldValue> parameters;
        // For example, pending text for STRIP and INSTRUCT builds UPDATE Strips SET "STRIP" = ?,
        // "INSTRUCT" = ? WHERE "id" = ?, binding the texts and then the row's key.
        for (const auto& [column, text] : pending_) {
            sql += (parameters.empty() ? "" : ", ") +
                   Database::QuotedName(columns_[static_cast<std::size_t>(column)]) + " = ?";
            parameters.emplace_back(text);
        }
        sql += " WHERE " + Database::QuotedName(kKeyColumn) + " = ?";
        parameters.push_back(row[static_cast<std::size_t>(key)]);
        if (database_->InTransaction()) {
            // Part of a larger edit, which commits or rolls back as a whole.
            database_->Execute(sql, parameters);
        } else {
            // On its own, the update runs in a transaction of its own, which is rolled back before
            // the error is rethrown.
            database_->ExecuteScript("BEGIN IMMEDIATE");
            try {
                database_->Execute(sql, parameters);
                database_->ExecuteScript("COMMIT");
            } catch (...) {
                database_->ExecuteScript("ROLLBACK");
                throw;
            }
        }
        // The held row changes only after the store has succeeded, so a failure leaves it as it
        // was read.
        for (auto& [column, text] : pending_) {
            row[static_cast<std::size_t>(column)] = text;
        }
    }
    editing_ = false;
    pending_.clear();
    lastModified_ = position_;
}

void RecordSet::MakeLastModifiedCurrent() {
    // Until some Update has run, the position stays where it is.
    if (lastModified_ >= 0) {
        position_ = lastModified_;
    }
}

} // namespace brook
