#pragma once

#include "catalogue/RecordSet.h"

#include <memory>
#include <string_view>

namespace brook {

class Database;

// Several record sets edited on one connection and stored together: Commit stores every
// record they updated, and an edit dropped without Commit (a failure half way) stores none.
class CatalogueEdit {
public:
    // Begins the transaction; throws CatalogueError when the catalogue cannot be locked.
    explicit CatalogueEdit(std::shared_ptr<Database> database);
    ~CatalogueEdit();
    CatalogueEdit(const CatalogueEdit&) = delete;
    CatalogueEdit& operator=(const CatalogueEdit&) = delete;
    CatalogueEdit(CatalogueEdit&&) noexcept = default;
    CatalogueEdit& operator=(CatalogueEdit&&) = delete;

    // Runs a query text (Jet dialect); its records' updates belong to this edit.
    RecordSet Run(std::string_view jetQuery);
    void Commit();

private:
    std::shared_ptr<Database> database_;
    bool open_ = true;
};

} // namespace brook
