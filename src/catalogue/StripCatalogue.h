#pragma once

#include "catalogue/CatalogueEdit.h"
#include "catalogue/RecordSet.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

class FileSystem;

// The strip catalogue file: a SQLite database holding table Strips under the catalogue's
// fixed name. Its connection (with its prepared queries) is kept while the file stays the
// same version; a file changed or replaced on the disk is opened and checked anew, and SQLite
// itself shows every read what another writer stored, so an edit made by hand between two
// readings is seen by the next one.
class StripCatalogue {
public:
    // The table with every field the module reads; text compares without regard to case.
    static const char* const kCreateTable;
    // The fields of table Strips the module reads; a catalogue without one of them is refused
    // when it is opened, with the field named.
    static const std::vector<std::string>& RequiredFields();

    explicit StripCatalogue(const FileSystem& files);

    // Uses this host file whatever catalogue path is asked for (for tools given --db).
    void UseHostFile(std::filesystem::path file) { hostFile_ = std::move(file); }

    // Runs a query text (Jet dialect) on the catalogue at the Windows path.
    RecordSet Run(std::string_view catalogueFile, std::string_view jetQuery);
    // Begins an edit whose record sets are stored together or not at all.
    CatalogueEdit BeginEdit(std::string_view catalogueFile);
    // Query N: the strip(s) of that name, the name bound as a parameter.
    RecordSet RunNameQuery(std::string_view catalogueFile, std::string_view name);

    // Creates an empty catalogue; throws CatalogueError when the file exists already.
    static void CreateEmpty(const std::filesystem::path& hostFile);

private:
    std::shared_ptr<Database> Open(std::string_view catalogueFile);
    std::shared_ptr<Database> OpenChecked(const std::filesystem::path& file,
                                          const std::string& displayName);
    RecordSet Select(std::string_view catalogueFile, const std::string& sql,
                     const std::vector<FieldValue>& parameters);

    const FileSystem& files_;
    std::optional<std::filesystem::path> hostFile_;
    // The connection to the version of the file last opened, whose fields were all there.
    struct OpenVersion {
        std::filesystem::path file;
        FileStamp stamp;
        std::shared_ptr<Database> database;
    };
    std::optional<OpenVersion> open_;
};

} // namespace brook
