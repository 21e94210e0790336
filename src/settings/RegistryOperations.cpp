/*
 * Wraps registry queries so the module only ever sees texts and 32-bit numbers, and performs its
 * reads and writes against the machine and user roots. RegistryRead filters a queried value once,
 * when it is constructed, and then converts on demand, so Text and Number each accept either
 * stored type. RegistryOperations reads through the registry and, for the Windows version value,
 * falls back to the settings store. Its writes go to the user root, and failures are dropped
 * without being reported.
 */
#include "settings/RegistryOperations.h"

#include "platform/Registry.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

namespace brook {
namespace {

// Only texts and numbers are values to the module; any other type reads as nothing.
std::optional<RegistryValue> KnownTypesOnly(std::optional<RegistryValue> value) {
    // Any other stored type is dropped here, so Text and Number only ever meet a text or a number.
    if (value && (value->IsString() || value->IsNumber())) {
        return value;
    }
    return std::nullopt;
}

} // namespace

RegistryRead::RegistryRead(std::optional<RegistryValue> value)
    : value_(KnownTypesOnly(std::move(value))) {}

std::string RegistryRead::Text() const {
    if (!value_) {
        return {};
    }
    if (value_->IsString()) {
        return value_->Text();
    }
    // The number is read as signed, so a stored 4294967295 gives the text of -1, the same value
    // Number returns for it.
    return vb::CStr(static_cast<std::int32_t>(value_->Dword()));
}

double RegistryRead::Number() const {
    if (!value_) {
        return 0.0;
    }
    if (value_->IsNumber()) {
        return static_cast<std::int32_t>(value_->Dword());
    }
    // A text that does not parse as a number gives 0 instead of an error.
    try {
        return vb::Val(value_->Text());
    } catch (const vb::VbError&) {
        return 0.0;
    }
}

RegistryOperations::RegistryOperations(Registry& registry, SettingsStore& settings)
    : registry_(registry)
    , settings_(settings) {}

RegistryRead RegistryOperations::ReadMachineValue(std::string_view keyPath,
                                                  std::string_view valueName) {
    return RegistryRead(registry_.Query(RegistryRoot::LocalMachine, keyPath, valueName));
}

RegistryRead RegistryOperations::ReadUserValue(std::string_view keyPath,
                                               std::string_view valueName) {
    return RegistryRead(registry_.Query(RegistryRoot::CurrentUser, keyPath, valueName));
}

RegistryRead RegistryOperations::ReadWindowsVersionValue(std::string_view valueName) {
    RegistryRead value = ReadMachineValue(keys::kWindowsVersionKey, valueName);
    if (!value.IsNothing() && !value.Text().empty()) {
        return value;
    }
    // The fallback result is always a text, even an empty one, so a caller of this method never
    // gets nothing back.
    std::string fallback =
        settings_.GetSetting(keys::kHostAppName, keys::kHostSection, valueName, "");
    return RegistryRead(RegistryValue::String(fallback));
}

void RegistryOperations::WriteUserValue(std::string_view keyPath, std::string_view valueName,
                                        std::string_view valueText, RegistryType type) {
    if (!registry_.CreateKey(RegistryRoot::CurrentUser, keyPath)) {
        return;
    }
    if (type == RegistryType::String) {
        registry_.SetValue(RegistryRoot::CurrentUser, keyPath, valueName,
                           RegistryValue::String(std::string(valueText)));
        return;
    }
    // A text that is not a number writes nothing, but the key created above stays.
    auto number = vb::ParseNumber(valueText);
    if (!number) {
        return;
    }
    try {
        // A negative value wraps into the unsigned field: -1 is stored as 4294967295, and Number
        // reads it back as -1.
        auto whole = static_cast<std::uint32_t>(vb::CLng(*number));
        registry_.SetValue(RegistryRoot::CurrentUser, keyPath, valueName,
                           RegistryValue::Number(whole));
    } catch (const vb::VbError&) {
        // A value out of 32-bit range is not written, like any other failed write.
    }
}

void RegistryOperations::SetScanUtilityOption(std::string_view valueName, std::int32_t number) {
    // When the key is absent nothing is written, and the key is not created.
    if (!registry_.KeyExists(RegistryRoot::CurrentUser, keys::kScanUtilitySettingsKey)) {
        return;
    }
    registry_.SetValue(RegistryRoot::CurrentUser, keys::kScanUtilitySettingsKey, valueName,
                       RegistryValue::Number(static_cast<std::uint32_t>(number)));
}

} // namespace brook
