/*
 * Keeps the two registry hives, each in its own file and cached in memory with a stamp of that
 * file. Each call first asks the live registry when the mode is Live and it serves; otherwise it
 * loads the hive, reading the file again only when its stamp changed, and stores a changed copy
 * through an atomic file write. In DryRun mode the first load is kept and writes change only the
 * cache. A file that cannot be read or parsed cleanly is reported and marked unwritable, so it is
 * left as it is.
 */
#include "platform/Registry.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace brook {
namespace {

// The slot of a root in files_ and cache_: LocalMachine 0, CurrentUser 1.
std::size_t Index(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? 0 : 1;
}

const char* RootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

} // namespace

Registry::Registry(std::filesystem::path systemFile, std::filesystem::path userFile, Mode mode,
                   LiveRegistry* live)
    : files_{std::move(systemFile), std::move(userFile)}
    , mode_(mode)
    , live_(live) {}

LiveRegistry* Registry::ServingLive() {
    // Null unless the mode is Live, a live registry was given and it serves now; callers then use
    // the files.
    return mode_ == Mode::Live && live_ != nullptr && live_->IsServing() ? live_ : nullptr;
}

void Registry::AddProblem(const std::string& text) {
    // Empty and repeated texts are dropped, so a faulty file read again on every call is reported
    // once.
    if (!text.empty() && std::find(problems_.begin(), problems_.end(), text) == problems_.end()) {
        problems_.push_back(text);
    }
}

void Registry::Report(const std::filesystem::path& file, int line, const std::string& message) {
    AddProblem(file.string() + (line > 0 ? " line " + std::to_string(line) : "") + ": " + message);
}

Registry::Stamp Registry::StampOf(const std::filesystem::path& file) {
    struct stat status {};
    // A missing or unreadable file gives the default stamp, whose exists is false.
    if (::stat(file.c_str(), &status) != 0) {
        return {};
    }
    auto nanoseconds = [](const timespec& time) {
        // Seconds and nanoseconds in one number, so 2 s and 5 ns give 2000000005; the nanoseconds
        // tell apart two writes within the same second.
        return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    return {true,
            static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

Registry::Loaded& Registry::Load(RegistryRoot root) {
    auto& cached = cache_[Index(root)];
    // Once loaded, a dry run keeps its in-memory changes and never reads the file again.
    if (mode_ == Mode::DryRun && cached) {
        return *cached;
    }
    Stamp stamp = StampOf(files_[Index(root)]);
    // A missing file is never served from the cache: each call starts again from an empty hive.
    if (!cached || cached->stamp != stamp || !stamp.exists) {
        cached = Read(root, stamp);
    }
    return *cached;
}

Registry::Loaded Registry::Read(RegistryRoot root, const Stamp& stamp) {
    const auto& file = files_[Index(root)];
    // An empty, writable hive: a missing file counts as an empty one, and the first write creates
    // it.
    Loaded loaded{RegistryHive(RootName(root)), true, stamp};
    if (!stamp.exists) {
        return loaded;
    }
    // Opened without waiting, so a pipe in the file's place cannot stop the module.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    std::string text;
    std::string problem;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        problem = "cannot be read; it is left as it is";
    } else if (!S_ISREG(status.st_mode)) {
        problem = "is not a regular file; it is not read and left as it is";
    } else if (static_cast<std::uintmax_t>(status.st_size) > kLargestFileBytes) {
        problem = "is larger than " + std::to_string(kLargestFileBytes >> 20) +
                  " MB, far beyond any registry file of the module; it is not read and left as "
                  "it is";
    } else {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            // An interrupted read is tried again; end of file or an error ends the loop.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // Fewer bytes than fstat gave, such as from a file that shrank meanwhile, count as
        // unreadable.
        if (got < text.size()) {
            problem = "cannot be read; it is left as it is";
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (!problem.empty()) {
        Report(file, 0, problem);
        // Unwritable, so no write can replace a file whose content was never seen.
        loaded.writable = false;
        return loaded;
    }
    std::vector<RegistryHive::Problem> problems;
    loaded.hive = RegistryHive::Parse(RootName(root), text, problems);
    for (const auto& each : problems) {
        Report(file, each.line, each.message);
    }
    // Any parse problem makes the hive read-only, though what was parsed still answers queries.
    loaded.writable = problems.empty();
    return loaded;
}

bool Registry::Store(RegistryRoot root, const RegistryHive& hive, bool ownerOnly) {
    auto& cached = cache_[Index(root)];
    if (mode_ == Mode::DryRun) {
        // Callers reach this after Load, which has filled the slot; only the cache changes.
        cached->hive = hive;
        return true;
    }
    const auto& file = files_[Index(root)];
    std::error_code error;
    // A failure here is not reported itself; the write that follows then fails.
    std::filesystem::create_directories(file.parent_path(), error);
    if (!WriteFileAtomically(file, hive.Serialize(std::time(nullptr)), ownerOnly)) {
        cached.reset(); // what is in the file is read again
        return false;
    }
    // The stamp of the file just written, so the next Load does not read back its own write.
    cached = Loaded{hive, true, StampOf(file)};
    return true;
}

std::optional<RegistryValue> Registry::Query(RegistryRoot root, std::string_view keyPath,
                                             std::string_view name) {
    // An answer from the live registry is returned as it is, including its "no such value"; only
    // when it cannot be asked are the files read.
    if (auto answer =
            AskLive([&](LiveRegistry& live) { return live.Query(root, keyPath, name); })) {
        return *answer;
    }
    const Loaded& loaded = Load(root);
    const RegistryValue* value = loaded.hive.Find(keyPath, name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return *value;
}

bool Registry::KeyExists(RegistryRoot root, std::string_view keyPath) {
    if (auto answer = AskLive([&](LiveRegistry& live) { return live.KeyExists(root, keyPath); })) {
        return *answer;
    }
    return Load(root).hive.HasKey(keyPath);
}

bool Registry::CreateKey(RegistryRoot root, std::string_view keyPath) {
    if (auto done = AskLive([&](LiveRegistry& live) { return live.CreateKey(root, keyPath); })) {
        return *done;
    }
    const Loaded& loaded = Load(root);
    // An existing key succeeds without a write, even in an unwritable hive.
    if (loaded.hive.HasKey(keyPath)) {
        return true;
    }
    if (!loaded.writable) {
        return false;
    }
    RegistryHive changed = loaded.hive;
    changed.CreateKey(keyPath);
    bool stored = Store(root, changed);
    // A live holder serving at this point also gets the key, since it writes what it holds over
    // the files; its answer is not checked.
    if (auto* live = stored ? ServingLive() : nullptr) {
        live->CreateKey(root, keyPath);
    }
    return stored;
}

bool Registry::SetValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        const RegistryValue& value) {
    return Change(root, keyPath, name, value, false);
}

bool Registry::SetSecretValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                              const RegistryValue& value) {
    // The only difference from SetValue: ownerOnly is true, passed on to the file write.
    return Change(root, keyPath, name, value, true);
}

bool Registry::Change(RegistryRoot root, std::string_view keyPath, std::string_view name,
                      const RegistryValue& value, bool ownerOnly) {
    if (auto done = AskLive(
            [&](LiveRegistry& live) { return live.SetValue(root, keyPath, name, value); })) {
        return *done;
    }
    const Loaded& loaded = Load(root);
    // A value is never set in a key that does not exist, nor in an unwritable hive.
    if (!loaded.writable || !loaded.hive.HasKey(keyPath)) {
        return false;
    }
    // The same value again changes nothing: no rewrite, no wait for the disk.
    if (const RegistryValue* stored = loaded.hive.Find(keyPath, name);
        stored != nullptr && *stored == value) {
        return true;
    }
    RegistryHive changed = loaded.hive;
    changed.CreateKey(keyPath); // a key known only as the parent of another gets its line
    changed.Set(keyPath, name, value);
    bool stored = Store(root, changed, ownerOnly);
    if (auto* live = stored ? ServingLive() : nullptr) {
        // The key is made first so the holder has a place for the value; neither answer is
        // checked.
        live->CreateKey(root, keyPath);
        live->SetValue(root, keyPath, name, value);
    }
    return stored;
}

} // namespace brook
