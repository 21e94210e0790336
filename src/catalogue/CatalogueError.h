#pragma once

#include <stdexcept>
#include <string>

namespace brook {

// A catalogue that cannot be used as it stands: missing file, table or field, or a value that
// is not what the module reads there. The message names the file, and the strip and field
// where there is one, in words the operator can pass on.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace brook
