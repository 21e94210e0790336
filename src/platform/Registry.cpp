#include "platform/Registry.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace brook {
namespace {

std::size_t Index(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? 0 : 1;
}

const char* RootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

} // namespace

Registry::Registry(std::filesystem::path systemFile, std::filesystem::path userFile, Mode mode)
    : files_{std::move(systemFile), std::move(userFile)}
    , mode_(mode) {}

void Registry::Report(const std::filesystem::path& file, int line, const std::string& message) {
    std::string text =
        file.string() + (line > 0 ? " line " + std::to_string(line) : "") + ": " + message;
    if (std::find(problems_.begin(), problems_.end(), text) == problems_.end()) {
        problems_.push_back(text);
    }
}

Registry::Loaded Registry::Load(RegistryRoot root) {
    auto& cached = cache_[Index(root)];
    if (mode_ == Mode::DryRun && cached) {
        return *cached;
    }
    const auto& file = files_[Index(root)];
    Loaded loaded{RegistryHive(RootName(root)), true};
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.good() && !in.eof()) {
            Report(file, 0, "cannot be read; it is left as it is");
            loaded.writable = false;
        } else {
            std::vector<RegistryHive::Problem> problems;
            loaded.hive = RegistryHive::Parse(RootName(root), text.str(), problems);
            for (const auto& problem : problems) {
                Report(file, problem.line, problem.message);
            }
            loaded.writable = problems.empty();
        }
    }
    if (mode_ == Mode::DryRun) {
        cached = loaded;
    }
    return loaded;
}

bool Registry::Store(RegistryRoot root, const RegistryHive& hive) {
    if (mode_ == Mode::DryRun) {
        cache_[Index(root)]->hive = hive;
        return true;
    }
    const auto& file = files_[Index(root)];
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return WriteFileAtomically(file, hive.Serialize());
}

std::optional<RegistryValue> Registry::Query(RegistryRoot root, std::string_view keyPath,
                                             std::string_view name) {
    Loaded loaded = Load(root);
    const RegistryValue* value = loaded.hive.Find(keyPath, name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return *value;
}

bool Registry::KeyExists(RegistryRoot root, std::string_view keyPath) {
    return Load(root).hive.HasKey(keyPath);
}

bool Registry::CreateKey(RegistryRoot root, std::string_view keyPath) {
    Loaded loaded = Load(root);
    if (loaded.hive.HasKey(keyPath)) {
        return true;
    }
    if (!loaded.writable) {
        return false;
    }
    loaded.hive.CreateKey(keyPath);
    return Store(root, loaded.hive);
}

bool Registry::SetValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        RegistryValue value) {
    Loaded loaded = Load(root);
    if (!loaded.writable || !loaded.hive.HasKey(keyPath)) {
        return false;
    }
    // The same value again changes nothing: no rewrite, no wait for the disk.
    if (const RegistryValue* stored = loaded.hive.Find(keyPath, name);
        stored != nullptr && *stored == value) {
        return true;
    }
    loaded.hive.CreateKey(keyPath); // a key known only as the parent of another gets its line
    loaded.hive.Set(keyPath, name, std::move(value));
    return Store(root, loaded.hive);
}

} // namespace brook
