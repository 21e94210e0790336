#pragma once

#include "platform/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace brook {

class Registry;
class SettingsStore;

// A value as the module reads it: a text, a 32-bit number, or nothing (missing, or of another
// type). Callers read nothing as an empty text or 0.
class RegistryRead {
public:
    RegistryRead() = default;
    explicit RegistryRead(std::optional<RegistryValue> value);

    bool IsNothing() const { return !value_; }
    // Text as stored, a number as its decimal text, nothing as "".
    std::string Text() const;
    // A number as the signed 32-bit value, a text by its leading number, nothing as 0.
    double Number() const;

private:
    std::optional<RegistryValue> value_;
};

enum class RegistryType { String = 1, Dword = 4 };

// The module's registry operations on the machine and user registry.
class RegistryOperations {
public:
    RegistryOperations(Registry& registry, SettingsStore& settings);

    RegistryRead ReadMachineValue(std::string_view keyPath, std::string_view valueName);
    RegistryRead ReadUserValue(std::string_view keyPath, std::string_view valueName);
    // The machine's Windows version value; when it gives nothing or an empty text, the setting
    // of the same name that the host programs keep.
    RegistryRead ReadWindowsVersionValue(std::string_view valueName);
    // Creates the user key as needed and writes the value, given as text; a number type turns
    // the text into a 32-bit number again. Failures are silent, as callers expect.
    void WriteUserValue(std::string_view keyPath, std::string_view valueName,
                        std::string_view valueText, RegistryType type);
    // Writes a number under the scan utility's settings key, only when the key exists.
    void SetScanUtilityOption(std::string_view valueName, std::int32_t number);

private:
    Registry& registry_;
    SettingsStore& settings_;
};

} // namespace brook
