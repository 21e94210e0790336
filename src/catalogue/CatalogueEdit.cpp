#include "catalogue/CatalogueEdit.h"

#include "catalogue/Database.h"
#include "catalogue/JetSql.h"

namespace brook {

CatalogueEdit::CatalogueEdit(std::shared_ptr<Database> database)
    : database_(std::move(database)) {
    // Taking the write lock first means no other writer can slip in between two records.
    database_->ExecuteScript("BEGIN IMMEDIATE");
}

CatalogueEdit::~CatalogueEdit() {
    if (database_ && open_ && database_->InTransaction()) {
        try {
            database_->ExecuteScript("ROLLBACK");
        } catch (...) {
            // The connection closes next, which rolls back as well.
        }
    }
}

RecordSet CatalogueEdit::Run(std::string_view jetQuery) {
    Database::Rows result = database_->Query(TranslateJetQuery(jetQuery));
    return RecordSet(database_, std::move(result.columns), std::move(result.rows));
}

void CatalogueEdit::Commit() {
    database_->ExecuteScript("COMMIT");
    open_ = false;
}

} // namespace brook
