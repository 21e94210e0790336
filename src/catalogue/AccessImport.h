#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace brook {

// Brings a table of an Access (Jet 3 or Jet 4) database into a new SQLite file, through MDB
// Tools' library. The Access file is only read. Text comes over byte for byte (as UTF-8),
// whole numbers and yes/no as integers, other numbers as reals, dates as "YYYY-MM-DD
// HH:MM:SS" text, OLE objects and binary data as blobs; every column comes over, those the
// module does not read too.
//
// As a strip catalogue, the table becomes the table Strips in the module's layout: the key column
// "id" (an integer column of that name in the Access table becomes it), text compared without
// regard to case; a table without every field the module reads is refused, naming them.
class AccessImport {
public:
    struct Outcome {
        bool ok = false;
        std::string message; // what went wrong, or what was written
        std::size_t rows = 0;
    };
    enum class As { Catalogue, PlainTable };

    static constexpr const char* kCatalogueTable = "Strips";

    // Writes `target` (a new file: an existing one is refused and left as it is) from
    // `table` of `access`.
    static Outcome Import(const std::filesystem::path& access, const std::filesystem::path& target,
                          const std::string& table, As as);
};

} // namespace brook
