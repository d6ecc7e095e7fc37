#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace ringside {

/// A failed file operation. The message names the file and the reason; `GetKind` tells apart the reasons that a caller
/// may act on.
class FileError : public Error {
public:
    enum class Kind {
        /// No room is left on the device, or in the user's quota.
        DiskFull,
        /// The file, or a folder on its way, is not there.
        Missing,
        Denied,
        Other,
    };

    FileError(std::string_view action, std::string_view path, int errorNumber);

    Kind GetKind() const { return _kind; }

private:
    Kind _kind;
};

/// An open file. Every failure throws a `FileError`.
class File {
public:
    enum class Mode {
        Read,
        /// Creates the file or empties it.
        Write,
        /// As `Write`, for a file that only its owner may read.
        WritePrivate,
        Append,
    };

    File(std::string path, Mode mode);
    File(const File&) = delete;
    ~File();

    /// Fills the start of `buffer` and returns that part; empty at the end of the file.
    std::string_view Read(std::span<char> buffer);
    void Write(std::string_view bytes);
    /// Returns once all that was written is on the disk.
    void Sync();
    /// Starts writing to the disk what has been written so far, and returns at once, so that a later `Sync` of a
    /// large file waits for its end alone. It promises nothing by itself.
    void StartWriting();

private:
    std::string _path;
    int _descriptor;
};

/// Whole files and paths. Bytes are held in strings. Any thread may call these; failures throw a `FileError`.
namespace Files {

/// What `Replace` appends to a name for the file that it writes first.
inline constexpr std::string_view replacementSuffix = ".new";

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
/// In bytes; none when it is no file.
std::optional<uintmax_t> SizeOf(const std::string& path);
std::string Read(const std::string& path);

/// For files that nobody needs after a crash. Makes the folder when it is missing.
void Write(const std::string& path, std::string_view bytes);
/// Writes beside the file, flushes and renames, so a kill or a full disk leaves the old content whole.
void Replace(const std::string& path, std::string_view bytes, File::Mode mode = File::Mode::Write);
/// Puts `from` in the place of `to` in one step, and makes that last.
void Rename(const std::string& from, const std::string& to);

/// A missing file is no error.
void Remove(const std::string& path);
void RemoveTree(const std::string& folder);
/// Makes `folder` and those on its way that are missing, and makes each new one last in its parent before it returns.
void MakeFolders(const std::string& folder);
/// The bytes that may still be written on the device that holds `path`, which exists.
uintmax_t FreeSpace(const std::string& path);

/// Every file below `folder`, relative to it and sorted; none when the folder is missing.
std::vector<std::string> List(const std::string& folder);

/// Whether `path`, joined to a folder, is sure to name something inside it: it is relative and has no empty, "." or
/// ".." segment, no backslash and no NUL.
bool StaysInside(std::string_view path);

std::string Join(std::string_view folder, std::string_view name);
/// Empty for a bare name.
std::string_view FolderOf(std::string_view path);
std::string_view NameOf(std::string_view path);
/// From the last dot of the last segment on; empty without one.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace Files

/// Lets a test make the file layer fail at one operation on the files below a folder, as a fault of the device or a
/// kill of the program would. An operation is the opening of a file, a write, a flush, a rename, a removal or the
/// making of a folder; reads of an open file are not counted. Any thread may be counted.
namespace FileFaults {

enum class Action {
    /// Nothing more happens below the folder: this operation and all that follow fail, having done nothing.
    Kill,
    /// This one operation fails, as after an I/O error.
    Fail,
    /// From this operation on the device is full: writes fail, but for the room that removed files give back.
    FillDisk,
    /// From this operation on the device is read-only: whatever would change it fails.
    ReadOnly,
};

/// Starts counting the operations below `folder`; the `at`th one, from 1, meets `action`. At 0 they are only counted.
void Arm(std::string folder, int at = 0, Action action = Action::Fail);
void Disarm();
/// The operations counted since `Arm`, and the bytes that their writes were given.
int Count();
uintmax_t BytesWritten();

}  // namespace FileFaults
}  // namespace ringside
