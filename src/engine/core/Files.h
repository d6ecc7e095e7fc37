#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace ringside {

/// A failed file operation. The message names the file and the reason, which is "Disk full" when there is no room.
class FileError : public Error {
public:
    FileError(std::string_view action, std::string_view path, int errorNumber);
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
void MakeFolders(const std::string& folder);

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
}  // namespace ringside
