/*
 * Maps Windows-style paths onto the host file system and reads and writes files through them.
 * Parse turns a path into a drive and normalized components, relative to the kept current folder,
 * and MapComponents then finds each component under the drive's host folder, matching case through
 * cached folder listings. Writes go to a "NAME.tmp-PID-N" file that is flushed and renamed over
 * the target, and RemoveTemporariesOfDeadWriters clears those left by writers whose process is
 * gone. The object's shared state is the current folder, the mapped drives and the mutable listing
 * cache, which const lookups refill.
 */
#include "platform/FileSystem.h"

#include "vb/VbText.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace brook {
namespace {

std::vector<std::string> SplitComponents(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// The cast through unsigned char keeps isalpha defined for bytes above 127.
bool IsDriveLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

} // namespace

FileSystem::FileSystem(Prefix prefix)
    : prefix_(std::move(prefix)) {}

std::optional<FileSystem::Parsed> FileSystem::Parse(std::string_view path) const {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    bool leadingSeparator = path[0] == '\\' || path[0] == '/';
    // A path starting with two separators is refused before any other parsing.
    if (path.size() >= 2 && leadingSeparator && (path[1] == '\\' || path[1] == '/')) {
        return std::nullopt; // UNC shares and device paths have no place in the prefix
    }
    // currentFolder_ always has the form X:\..., so its first character is the drive and
    // everything after the third is its components.
    Parsed current{currentFolder_[0], currentFolder_.substr(3)};
    Parsed result;
    std::vector<std::string> stack;
    std::string_view rest = path;
    // A drive-relative name such as C:x continues the current folder only on the current drive;
    // with the current folder C:\work, C:x becomes C:\work\x, while D:x becomes D:\x.
    if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
        result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        rest = path.substr(2);
        bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
        if (!absolute && result.drive == current.drive) {
            stack = SplitComponents(current.components);
        }
    } else {
        result.drive = current.drive;
        // A leading separator with no drive starts from the root of the current drive.
        if (!leadingSeparator) {
            stack = SplitComponents(current.components);
        }
    }
    for (auto& part : SplitComponents(rest)) {
        if (part == ".") {
            continue;
        }
        // ".." at the root is ignored, so C:\..\a gives C:\a.
        if (part == "..") {
            if (!stack.empty()) {
                stack.pop_back();
            }
            continue;
        }
        if (part.find(':') != std::string::npos) {
            return std::nullopt; // streams and stray drive letters
        }
        stack.push_back(part);
    }
    // A root path leaves components empty.
    for (std::size_t i = 0; i < stack.size(); ++i) {
        if (i > 0) {
            result.components += '\\';
        }
        result.components += stack[i];
    }
    return result;
}

void FileSystem::MapDrive(char driveLetter, std::filesystem::path hostFolder) {
    mappedDrives_[static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)))] =
        std::move(hostFolder);
}

std::filesystem::path FileSystem::DriveRoot(char driveLetter) const {
    // A mapped drive overrides the prefix's folder. The key is upper case, as Parse and MapDrive
    // produce.
    auto mapped = mappedDrives_.find(driveLetter);
    return mapped != mappedDrives_.end() ? mapped->second : prefix_.DriveFolder(driveLetter);
}

// Each component keeps its own spelling when it exists as given, and otherwise takes the on-disk
// spelling of a case-insensitive match. Once a component is not found at all, matching stops, and
// every later component is appended as given, since nothing can exist below it.
std::filesystem::path FileSystem::MapComponents(const Parsed& parsed) const {
    std::filesystem::path host = DriveRoot(parsed.drive);
    bool matching = true;
    for (auto& part : SplitComponents(parsed.components)) {
        std::string chosen = part;
        if (matching) {
            std::error_code error;
            if (!std::filesystem::exists(host / part, error)) {
                auto found = NameInFolder(host, part);
                matching = found.has_value();
                chosen = found.value_or(part);
            }
        }
        host /= chosen;
    }
    return host;
}

std::optional<std::string> FileSystem::NameInFolder(const std::filesystem::path& folder,
                                                    const std::string& name) const {
    const FolderListing* listing = CurrentListing(folder);
    if (listing == nullptr) {
        return std::nullopt;
    }
    // Listing keys are the entry names through vb::LCase, so the name looked up goes through the
    // same function.
    auto found = listing->names.find(vb::LCase(name));
    if (found == listing->names.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The folder is listed, or taken from the cache, once for all the names. Each hit must still be a
// regular file this process can read, the same test FileExists applies.
bool FileSystem::AnyFileExists(std::string_view windowsFolder,
                               std::initializer_list<std::string_view> names) const {
    auto host = HostPath(windowsFolder);
    const FolderListing* listing = host ? CurrentListing(*host) : nullptr;
    if (listing == nullptr) {
        return false;
    }
    for (std::string_view name : names) {
        auto found = listing->names.find(vb::LCase(name));
        if (found == listing->names.end()) {
            continue;
        }
        std::filesystem::path file = *host / found->second;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), R_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The listing is cached per host path and checked against a fresh stat on every call, so a folder
// that was replaced or has had an entry added is listed again.
const FileSystem::FolderListing*
FileSystem::CurrentListing(const std::filesystem::path& folder) const {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return nullptr;
    }
    // A wait looks for absent names ten times a second; listing a crowded folder each time
    // would cost a core. The listing is kept while the folder is unchanged: its time stamp
    // the same, and taken well after that stamp, since the file system's clock is coarse and
    // an entry made in the same tick as the listing would not move it.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The map's operator[] creates an unlisted entry on the first look, which fails the check
    // below and is filled.
    FolderListing& listing = listings_[folder.string()];
    // Reuse needs the same device, inode and nanosecond modification time, and a listing taken
    // more than one whole second after that time; with an mtime of 100.5 s, a listing taken at 101
    // s is redone on the next call, while one taken at 102 s is kept.
    bool unchanged = listing.listed && listing.device == status.st_dev &&
                     listing.inode == status.st_ino &&
                     listing.changedSeconds == status.st_mtim.tv_sec &&
                     listing.changedNanoseconds == status.st_mtim.tv_nsec &&
                     listing.listedAtSeconds > status.st_mtim.tv_sec + kListingSettleSeconds;
    if (!unchanged) {
        listing = FolderListing{};
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::string entry = it->path().filename().string();
            // Of entries that differ only in case, the first one the iterator returns is the one
            // kept.
            listing.names.try_emplace(vb::LCase(entry), entry); // the first, as before
        }
        // An error part-way through leaves listed false, so the next call lists again, but this
        // call still returns the partial names.
        listing.listed = !error;
        listing.device = status.st_dev;
        listing.inode = status.st_ino;
        listing.changedSeconds = status.st_mtim.tv_sec;
        listing.changedNanoseconds = status.st_mtim.tv_nsec;
        listing.listedAtSeconds = now.tv_sec;
    }
    return &listing;
}

std::optional<std::filesystem::path> FileSystem::HostPath(std::string_view windowsPath) const {
    auto parsed = Parse(windowsPath);
    if (!parsed) {
        return std::nullopt;
    }
    return MapComponents(*parsed);
}

// Works on text alone without touching the disk; a root gives C:\.
std::optional<std::string> FileSystem::FullPath(std::string_view windowsPath) const {
    auto parsed = Parse(windowsPath);
    if (!parsed) {
        return std::nullopt;
    }
    return std::string(1, parsed->drive) + ":\\" + parsed->components;
}

bool FileSystem::SetCurrentFolder(std::string_view windowsPath) {
    auto full = FullPath(windowsPath);
    // Only an existing folder is accepted; on failure currentFolder_ keeps its old value.
    if (!full || !FolderExists(*full)) {
        return false;
    }
    if (full->size() > 3 && full->back() == '\\') {
        full->pop_back();
    }
    currentFolder_ = *full;
    return true;
}

// Besides being a regular file, it must be readable by this process.
bool FileSystem::FileExists(std::string_view windowsPath) const {
    auto host = HostPath(windowsPath);
    std::error_code error;
    return host && std::filesystem::is_regular_file(*host, error) &&
           ::access(host->c_str(), R_OK) == 0;
}

bool FileSystem::FolderExists(std::string_view windowsPath) const {
    auto host = HostPath(windowsPath);
    std::error_code error;
    return host && std::filesystem::is_directory(*host, error);
}

// Folders are refused. For a missing file, remove reports no error, so the result is true.
bool FileSystem::DeleteFile(std::string_view windowsPath) {
    auto host = HostPath(windowsPath);
    if (!host) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_directory(*host, error)) {
        return false;
    }
    std::filesystem::remove(*host, error);
    return !error;
}

std::optional<std::string> FileSystem::ReadAll(std::string_view windowsPath) const {
    auto host = HostPath(windowsPath);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        return std::nullopt;
    }
    std::ifstream in(*host, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

std::optional<FileSystem::Head> FileSystem::ReadHead(std::string_view windowsPath,
                                                     std::size_t maxBytes) const {
    auto host = HostPath(windowsPath);
    if (!host) {
        return std::nullopt;
    }
    // Non-blocking, so a FIFO in the file's place is refused instead of waited on.
    int fd = ::open(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<Head> head;
    // fstat checks the descriptor already opened, so the file tested is the file read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        head.emplace();
        head->size = static_cast<std::uint64_t>(status.st_size);
        head->bytes.resize(maxBytes);
        // One pread at offset 0 is made, which may return fewer bytes than asked; for example,
        // maxBytes 4 on a 10-byte file gives 4 bytes and a size of 10. A read error gives empty
        // bytes, but the Head is still returned.
        ssize_t got = ::pread(fd, head->bytes.data(), maxBytes, 0);
        head->bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(fd);
    return head;
}

std::optional<std::string> FileSystem::ReadInside(std::string_view windowsPath,
                                                  std::string_view folder, std::size_t maxBytes,
                                                  bool& cut) const {
    cut = false;
    auto host = HostPath(windowsPath);
    auto hostFolder = HostPath(folder);
    std::error_code error;
    if (!host || !hostFolder) {
        return std::nullopt;
    }
    // canonical follows every link and fails when the file or the folder does not exist.
    std::filesystem::path file = std::filesystem::canonical(*host, error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::path inside = std::filesystem::canonical(*hostFolder, error);
    if (error) {
        return std::nullopt;
    }
    auto relative = file.lexically_relative(inside);
    // A path on another root gives an empty relative path, and one outside the folder starts with
    // ".."; for the folder /p/data, /p/other/x gives ../other/x and is refused.
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        return std::nullopt;
    }
    std::string content(maxBytes, '\0');
    in.read(content.data(), static_cast<std::streamsize>(maxBytes));
    content.resize(static_cast<std::size_t>(in.gcount()));
    // After maxBytes have been read, any further byte makes peek return a character, so cut is
    // true; a shorter file hits its end and leaves cut false.
    cut = in.peek() != std::char_traits<char>::eof();
    return content;
}

bool FileSystem::WriteAll(std::string_view windowsPath, std::string_view content) {
    auto host = HostPath(windowsPath);
    std::error_code error;
    // A directory is refused; a link is written through to its target by WriteFileAtomically.
    if (!host || std::filesystem::is_directory(*host, error)) {
        return false;
    }
    return WriteFileAtomically(*host, content);
}

bool FileSystem::WriteUnderExactName(std::string_view windowsPath, std::string_view content) {
    auto parsed = Parse(windowsPath);
    // Empty components mean a drive root, which has no file name to write.
    if (!parsed || parsed->components.empty()) {
        return false;
    }
    // Only the folder part is matched for case through MapComponents; the last name is used
    // exactly as given.
    auto split = parsed->components.rfind('\\');
    std::string name =
        split == std::string::npos ? parsed->components : parsed->components.substr(split + 1);
    Parsed folder{parsed->drive,
                  split == std::string::npos ? std::string() : parsed->components.substr(0, split)};
    std::filesystem::path hostFolder = MapComponents(folder);
    std::filesystem::path target = hostFolder / name;
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is replaced rather than refused.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(target, error))) {
        return false;
    }
    if (!ReplaceFileAtomically(target, content)) {
        return false;
    }
    // "Results.txt" beside "results.txt" would leave a host that opens the other one reading
    // an old file.
    bool removedAll = true;
    // This runs only after the new file is in place. The other entries of that name in different
    // case are removed, and any failed removal makes the result false.
    for (std::filesystem::directory_iterator it(hostFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::string other = it->path().filename().string();
        if (other != name && vb::EqualsIgnoringCase(other, name)) {
            std::error_code removal;
            std::filesystem::remove(it->path(), removal);
            removedAll = removedAll && !removal;
        }
    }
    return removedAll;
}

bool FileSystem::CopyFile(std::string_view fromWindowsPath, std::string_view toWindowsPath) {
    // The whole source is held in memory, and the target is written atomically through WriteAll.
    auto content = ReadAll(fromWindowsPath);
    return content && WriteAll(toWindowsPath, *content);
}

int FileSystem::RemoveLeftoverTemporaries(std::string_view windowsFolder) {
    auto host = HostPath(windowsFolder);
    return host ? RemoveTemporariesOfDeadWriters(*host) : 0;
}

bool FileSystem::CreateFolders(std::string_view windowsPath) {
    auto host = HostPath(windowsPath);
    if (!host) {
        return false;
    }
    std::error_code error;
    // create_directories reports no error for a folder that already exists, and the is_directory
    // check then decides, so an existing folder succeeds and a file in the way fails.
    std::filesystem::create_directories(*host, error);
    return !error && std::filesystem::is_directory(*host, error);
}

namespace {

// The file a path finally names, following links (a relative link from its own folder).
std::filesystem::path ThroughLinks(std::filesystem::path path) {
    // The hop limit ends link loops; after 40 hops, the path reached so far is returned.
    constexpr int kMostLinks = 40;
    std::error_code error;
    for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(path, error); ++hop) {
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        // A relative link target is read from the link's own folder.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool WriteAndRename(const std::filesystem::path& file, std::string_view content, bool ownerOnly,
                    bool followLinks) {
    // The process id separates processes and the atomic counter separates writes within this
    // process, so two writers never pick the same temporary name.
    static std::atomic<unsigned> counter{0};
    struct stat existing {};
    // With followLinks false, lstat sees a link as not a regular file, so the replacement gets the
    // new-file mode 0644.
    bool exists =
        (followLinks ? ::stat(file.c_str(), &existing) : ::lstat(file.c_str(), &existing)) == 0 &&
        S_ISREG(existing.st_mode);
    mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
    if (ownerOnly) {
        // Group and other bits are cleared and owner read and write added; for example, 0664
        // becomes 0600 and 0755 becomes 0700.
        mode = (mode & ~static_cast<mode_t>(077)) | 0600;
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses an existing name, and mode 0600 keeps the content from others until fchmod
    // sets the final mode.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    // Short writes continue from where they stopped, and EINTR retries the same write.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (exists) {
        // Another user's file stays theirs where we may say so; elsewhere it becomes ours.
        [[maybe_unused]] int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    ok = ok && ::fchmod(fd, mode) == 0;
    // fsync comes before rename, so the new name never points at content still unwritten to disk.
    ok = ok && ::fsync(fd) == 0;
    // close is called even after a failure, and its own failure also fails the write.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), file.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

namespace {

// The writer's process id of a temporary file's name, "NAME.tmp-PID-N"; nothing for any other.
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    // The last ".tmp-" is used, and at 0 there is no NAME before it; for example,
    // data.txt.tmp-4211-3 gives 4211.
    auto at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) {
        return std::nullopt;
    }
    std::string_view rest = std::string_view(name).substr(at + 5);
    auto dash = rest.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 10 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    long pid = std::stol(std::string(rest.substr(0, dash)));
    // Zero, negative and out-of-range ids are refused, so kill below never gets a process group or
    // a broadcast id.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

} // namespace

int RemoveTemporariesOfDeadWriters(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        auto writer = TemporaryWriter(it->path().filename().string());
        std::error_code kind;
        // Names not of the temporary form, non-regular entries and links are skipped.
        if (!writer || !it->is_regular_file(kind) || it->is_symlink(kind)) {
            continue;
        }
        // ESRCH: no such process. A process of another user (EPERM) is alive.
        if (::kill(*writer, 0) != 0 && errno == ESRCH) {
            std::error_code removal;
            removed += std::filesystem::remove(it->path(), removal) ? 1 : 0;
        }
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         bool ownerOnly) {
    // Links are resolved first so that the rename replaces the final file and not the link; stat
    // then follows as well.
    return WriteAndRename(ThroughLinks(target), content, ownerOnly, true);
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content) {
    return WriteAndRename(target, content, false, false);
}

// stat follows links, so the stamp is that of the file a link names.
std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::uint64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec),
                     static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

} // namespace brook
