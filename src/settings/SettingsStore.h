#pragma once

#include <string>
#include <string_view>

namespace brook {

class Registry;

// Per-user text settings addressed by application, section and key, kept in the user
// registry under the root classic host programs use; keys are matched without regard to case.
class SettingsStore {
public:
    explicit SettingsStore(Registry& registry);

    // The stored text, or the default when the key is missing (or holds no text).
    std::string GetSetting(std::string_view application, std::string_view section,
                           std::string_view key, std::string_view defaultText) const;
    // Creates application and section as needed. False when the store cannot be written.
    bool SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view text);

private:
    Registry& registry_;
};

} // namespace brook
