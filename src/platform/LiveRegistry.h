#pragma once

#include "platform/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace brook {

enum class RegistryRoot { LocalMachine, CurrentUser };

// A registry that another program holds in memory while it runs (Wine's wineserver): while it
// serves, values are read and written through it, since its files are older than what it
// holds and are written over with what it holds.
class LiveRegistry {
public:
    virtual ~LiveRegistry() = default;
    // Whether the holder runs now; looked at before every call, so it must be cheap.
    virtual bool IsServing() = 0;
    // Nothing when the holder cannot be asked; the caller then goes to the files.
    virtual std::optional<std::optional<RegistryValue>>
    Query(RegistryRoot root, std::string_view keyPath, std::string_view name) = 0;
    virtual std::optional<bool> KeyExists(RegistryRoot root, std::string_view keyPath) = 0;
    virtual std::optional<bool> CreateKey(RegistryRoot root, std::string_view keyPath) = 0;
    virtual std::optional<bool> SetValue(RegistryRoot root, std::string_view keyPath,
                                         std::string_view name, const RegistryValue& value) = 0;
    // Why the holder could not be asked, once it could not; empty before.
    virtual const std::string& Problem() const = 0;
};

} // namespace brook
