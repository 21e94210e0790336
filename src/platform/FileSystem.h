#pragma once

#include "platform/Prefix.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace brook {

// Files under Windows-style paths. "C:\calder\brooksa\testoff.bmp" and "c:/calder/brooksa/
// TESTOFF.bmp" name the same file: drive letters map into the prefix, "\" and "/" both
// separate, and each component matches an existing entry without regard to case (new files
// get the case given). ".." never climbs above a drive's root. The object also keeps the
// process's notion of the current folder, so relative names resolve as they would there.
class FileSystem {
public:
    explicit FileSystem(Prefix prefix);

    const Prefix& GetPrefix() const { return prefix_; }

    // The host path for a Windows path; nothing for paths this platform cannot map (UNC
    // shares, device names, an empty path).
    std::optional<std::filesystem::path> HostPath(std::string_view windowsPath) const;
    // The Windows form of a path: absolute, "\" separators, drive letter in upper case.
    std::optional<std::string> FullPath(std::string_view windowsPath) const;

    // Lets a drive letter stand for a host folder outside the prefix, as a prefix's device
    // links do (a scratch drive for a tool, say).
    void MapDrive(char driveLetter, std::filesystem::path hostFolder);

    std::string CurrentFolder() const { return currentFolder_; }
    // False, and the current folder unchanged, when the path is not an existing folder.
    bool SetCurrentFolder(std::string_view windowsPath);

    bool FileExists(std::string_view windowsPath) const;
    // Whether any of these names is a file of the folder, as FileExists says, with one look
    // at the folder: what a wait for one of several files does ten times a second.
    bool AnyFileExists(std::string_view windowsFolder,
                       std::initializer_list<std::string_view> names) const;
    bool FolderExists(std::string_view windowsPath) const;
    // Deletes a file; a missing file is no error.
    bool DeleteFile(std::string_view windowsPath);
    std::optional<std::string> ReadAll(std::string_view windowsPath) const;
    // A regular file's first bytes (at most `maxBytes`) and its length now.
    struct Head {
        std::string bytes;
        std::uint64_t size = 0;
    };
    std::optional<Head> ReadHead(std::string_view windowsPath, std::size_t maxBytes) const;
    // A regular file inside `folder` (a Windows path), after following links: a link that
    // leads out of the folder is not read. At most `maxBytes` are read; `cut` says whether
    // the file had more.
    std::optional<std::string> ReadInside(std::string_view windowsPath, std::string_view folder,
                                          std::size_t maxBytes, bool& cut) const;
    // Replaces the file's content through a temporary name in the same folder, so that a
    // reader sees either the old or the new content, never a part.
    bool WriteAll(std::string_view windowsPath, std::string_view content);
    // The same for a file another program looks for by its exact name (the files handed to the
    // host): the file gets the last name of the path letter for letter, an entry of that name
    // in other letter case is removed, and a link in its place is replaced, not written
    // through.
    bool WriteUnderExactName(std::string_view windowsPath, std::string_view content);
    // Copies byte for byte, overwriting the target.
    bool CopyFile(std::string_view fromWindowsPath, std::string_view toWindowsPath);
    bool CreateFolders(std::string_view windowsPath);
    // Removes the temporary files of writers that died before their rename (see below) from a
    // folder; the number removed.
    int RemoveLeftoverTemporaries(std::string_view windowsFolder);

private:
    struct Parsed {
        char drive = 'C';
        std::string components; // "\"-joined, no leading separator
    };
    std::optional<Parsed> Parse(std::string_view windowsPath) const;
    std::filesystem::path MapComponents(const Parsed& parsed) const;

    std::filesystem::path DriveRoot(char driveLetter) const;
    // The name of the folder's entry that matches without regard to case.
    std::optional<std::string> NameInFolder(const std::filesystem::path& folder,
                                            const std::string& name) const;

    struct FolderListing {
        bool listed = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t changedSeconds = 0; // the folder's modification time
        std::int64_t changedNanoseconds = 0;
        std::int64_t listedAtSeconds = 0;                   // the wall clock when it was listed
        std::unordered_map<std::string, std::string> names; // lower case -> as on disk
    };
    static constexpr std::int64_t kListingSettleSeconds = 1;
    // The folder's listing, listed again when the folder may have changed; null when the
    // folder is not there.
    const FolderListing* CurrentListing(const std::filesystem::path& folder) const;
    mutable std::unordered_map<std::string, FolderListing> listings_;

    Prefix prefix_;
    std::string currentFolder_ = "C:\\";
    std::map<char, std::filesystem::path> mappedDrives_;
};

// Which version of a file is on the disk: the same stamp means the same file, unchanged (its
// identity, length and modification time, to the nanosecond).
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of a regular file on the host file system (after links); nothing when it is not
// one.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// Replaces a file's content atomically on the host file system (temporary name, flush, rename).
// A link is written through to the file it names; an existing file keeps its mode and owner;
// a new one is readable by all, or by its owner alone when `ownerOnly` (which also takes the
// others' access away from an existing file: it is about to hold a secret).
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         bool ownerOnly = false);
// The same without following a link: whatever stands at `target` is replaced.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content);

// The writers above write "NAME.tmp-PID-N" first and rename it; one killed in between leaves
// it. Removes from a folder (not below it) every such regular file whose process is gone; the
// number removed. A live writer's file, and anything else, is left alone.
int RemoveTemporariesOfDeadWriters(const std::filesystem::path& folder);

} // namespace brook
