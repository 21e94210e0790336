/*
 * Keeps per-user text settings as string values, one registry key per application and section,
 * below the fixed root in keys::kSettingsRoot. Reads and writes build the same key path, so a
 * value saved under three names is found again by the same three names.
 */
#include "settings/SettingsStore.h"

#include "platform/Registry.h"
#include "settings/SettingKeys.h"

namespace brook {
namespace {

// With application A and section S, the key is the root followed by \A\S.
std::string SectionKey(std::string_view application, std::string_view section) {
    return std::string(keys::kSettingsRoot) + "\\" + std::string(application) + "\\" +
           std::string(section);
}

} // namespace

SettingsStore::SettingsStore(Registry& registry)
    : registry_(registry) {}

std::string SettingsStore::GetSetting(std::string_view application, std::string_view section,
                                      std::string_view key, std::string_view defaultText) const {
    auto value = registry_.Query(RegistryRoot::CurrentUser, SectionKey(application, section), key);
    // A missing value and a value of another type both yield the default.
    if (!value || !value->IsString()) {
        return std::string(defaultText);
    }
    return value->Text();
}

bool SettingsStore::SaveSetting(std::string_view application, std::string_view section,
                                std::string_view key, std::string_view text) {
    std::string sectionKey = SectionKey(application, section);
    // The value is written only once the key exists or has been created; a failure at either step
    // returns false.
    return registry_.CreateKey(RegistryRoot::CurrentUser, sectionKey) &&
           registry_.SetValue(RegistryRoot::CurrentUser, sectionKey, key,
                              RegistryValue::String(std::string(text)));
}

} // namespace brook
