/*
 * Reads, writes and replaces files through POSIX descriptors and turns error numbers into
 * `FileError`. Opening, writing, flushing, renaming, removing and making folders first pass
 * through `Meet`, which counts them and throws where a test has armed a fault. Its state is one
 * `Faults` behind a mutex, with an atomic flag in front. `Replace` builds on the rest: folders, a
 * fresh file, a flush, then a rename that is flushed too.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>

namespace ringside {
namespace {

namespace fs = std::filesystem;

FileError::Kind KindOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT: return FileError::Kind::DiskFull;
        case ENOENT:
        case ENOTDIR: return FileError::Kind::Missing;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::Kind::Denied;
        default: return FileError::Kind::Other;
    }
}

std::string ReasonFor(int errorNumber) {
    // Gives a used-up quota and a full device the same text; the system words them differently.
    if (KindOf(errorNumber) == FileError::Kind::DiskFull) return "Disk full";
    return std::generic_category().message(errorNumber);
}

/// What a test has armed. The file layer is reached from any thread and outside any engine, so this one state is the
/// process's own; nothing but tests arms it.
struct Faults {
    std::mutex mutex;
    /// Ends in "/".
    std::string folder;
    int at = 0;
    FileFaults::Action action = FileFaults::Action::Fail;
    int count = 0;
    uintmax_t written = 0;
    bool isKilled = false;
    bool isFull = false;
    bool isReadOnly = false;
    /// While full, in bytes.
    uintmax_t room = 0;
};

// Lets `Meet` return without taking the lock while no test is running.
std::atomic<bool> isArmed = false;

Faults& ArmedFaults() {
    static Faults faults;
    return faults;
}

/// Counts one operation on `path`, and throws when the armed fault falls on it. `written` bytes take room on a full
/// device, and the file `freed` gives its room back. `changes` tells whether it would change the device.
void Meet(std::string_view action, const std::string& path, size_t written = 0, const std::string& freed = "",
          bool changes = true) {
    if (!isArmed.load(std::memory_order_acquire)) return;
    Faults& faults = ArmedFaults();
    std::lock_guard lock(faults.mutex);
    // The armed folder ends in a slash, so "/tmp/a/" covers "/tmp/a/x" and the folder "/tmp/a"
    // itself, but not "/tmp/ab".
    if (!path.starts_with(faults.folder) && path + '/' != faults.folder) return;

    // The count starts at 1, so an `at` of 0 never matches. `Fail` throws this once; the other
    // actions set a flag that the checks below apply to this operation and to later ones.
    if (++faults.count == faults.at) {
        faults.isKilled = faults.action == FileFaults::Action::Kill;
        faults.isFull = faults.action == FileFaults::Action::FillDisk;
        faults.isReadOnly = faults.action == FileFaults::Action::ReadOnly;
        if (faults.action == FileFaults::Action::Fail) throw FileError(action, path, EIO);
    }
    if (faults.isKilled) throw FileError(action, path, EIO);
    if (faults.isReadOnly && changes) throw FileError(action, path, EROFS);
    if (faults.isFull) {
        // `SizeOf` does not go through `Meet`; a call that did would lock the mutex a second time.
        // Room starts at 0: removing a file of 100 bytes makes it 100, a write of 60 leaves 40,
        // and a write of 50 then fails and takes nothing.
        if (!freed.empty()) faults.room += Files::SizeOf(freed).value_or(0);
        if (written > faults.room) throw FileError(action, path, ENOSPC);
        faults.room -= written;
    }
    // An operation that threw does not get here, so refused bytes are not counted.
    faults.written += written;
}

int Open(const std::string& path, File::Mode mode) {
    if (mode == File::Mode::Read) return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == File::Mode::Append ? O_APPEND : O_TRUNC);
    // The permission bits apply only when the call creates the file, and the process's umask
    // narrows them further: 0666 becomes 0644 under 022.
    return open(path.c_str(), flags, mode == File::Mode::WritePrivate ? 0600 : 0666);
}

/// Repeats a system call that a signal interrupted.
template <class Call>
ssize_t Uninterrupted(Call call) {
    ssize_t result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

FileError::FileError(std::string_view action, std::string_view path, int errorNumber)
    : Error("cannot {} {}: {}", action, path, ReasonFor(errorNumber)), _kind(KindOf(errorNumber)) {}

File::File(std::string path, Mode mode) : _path(std::move(path)) {
    const bool isEmptied = mode == Mode::Write || mode == Mode::WritePrivate;
    // Comes before `Open`, which may empty the file: an armed failure must leave the content
    // alone, and the room given back is measured from the old size.
    Meet("open", _path, 0, isEmptied ? _path : "", mode != Mode::Read);
    _descriptor = Open(_path, mode);
    // A constructor that throws runs no destructor, so each `File` that exists owns an open
    // descriptor.
    if (_descriptor < 0) throw FileError("open", _path, errno);
}

File::~File() {
    close(_descriptor);
}

std::string_view File::Read(std::span<char> buffer) {
    const ssize_t count = Uninterrupted([&] { return read(_descriptor, buffer.data(), buffer.size()); });
    if (count < 0) throw FileError("read", _path, errno);
    // The view points into the caller's buffer and ends with its next use. It may be shorter than
    // the buffer before the end of the file, so only an empty view marks the end.
    return {buffer.data(), static_cast<size_t>(count)};
}

void File::Write(std::string_view bytes) {
    Meet("write", _path, bytes.size());
    // The system may take fewer bytes than it was given: of 10 it may take 6, and the loop goes on
    // with the other 4. All of this counts as one operation.
    while (!bytes.empty()) {
        const ssize_t count = Uninterrupted([&] { return write(_descriptor, bytes.data(), bytes.size()); });
        if (count < 0) throw FileError("write", _path, errno);
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

void File::Sync() {
    // A flush is not a change, so it still passes on an armed read-only device.
    Meet("flush", _path, 0, "", false);
    // EINVAL: this kind of file has nothing to flush.
    if (fsync(_descriptor) != 0 && errno != EINVAL) throw FileError("flush", _path, errno);
}

void File::StartWriting() {
    // A hint: where the system cannot take it, `Sync` does all the work.
    sync_file_range(_descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// False for a folder, and also when the path cannot be examined.
bool Files::Exists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::optional<uintmax_t> Files::SizeOf(const std::string& path) {
    std::error_code missing;
    const uintmax_t size = fs::file_size(path, missing);
    return missing ? std::nullopt : std::optional(size);
}

std::string Files::Read(const std::string& path) {
    File file(path, File::Mode::Read);
    std::string bytes;
    std::error_code unknown;
    // The size only saves reallocations. The loop reads until an empty block, so a file whose size
    // is unknown or changes meanwhile is still read to its end.
    if (const auto size = fs::file_size(path, unknown); !unknown) bytes.reserve(size);
    char buffer[64 * 1024];
    for (std::string_view block; !(block = file.Read(buffer)).empty();) bytes += block;
    return bytes;
}

void Files::Write(const std::string& path, std::string_view bytes) {
    MakeFolders(std::string(FolderOf(path)));
    File(path, File::Mode::Write).Write(bytes);
}

// `mode` must be one that empties the file: with `Append`, the remains of an interrupted call
// would stay in front of the new bytes.
void Files::Replace(const std::string& path, std::string_view bytes, File::Mode mode) {
    const std::string fresh = path + std::string(replacementSuffix);
    MakeFolders(std::string(FolderOf(path)));
    try {
        File file(fresh, mode);
        file.Write(bytes);
        // Must come before the rename, or a crash could leave the final name on a file whose bytes
        // never reached the disk.
        file.Sync();
        Rename(fresh, path);
    } catch (const FileError&) {
        // If the rename went through and only the folder's flush failed, `fresh` is already gone,
        // which `Remove` accepts.
        try {
            Remove(fresh);
        } catch (const FileError&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

// Both paths must be on one file system. The new name lasts only once its folder is flushed, so
// the folder is opened and synced as well; below an armed folder this makes three operations.
void Files::Rename(const std::string& from, const std::string& to) {
    Meet("replace", to, 0, to);
    if (rename(from.c_str(), to.c_str()) != 0) throw FileError("replace", to, errno);
    const std::string folder(FolderOf(to));
    File(folder.empty() ? "." : folder, File::Mode::Read).Sync();
}

void Files::Remove(const std::string& path) {
    Meet("remove", path, 0, path);
    // ENOTDIR means that a part of the way is no folder, so the file cannot be there either.
    if (unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) throw FileError("remove", path, errno);
}

void Files::RemoveTree(const std::string& folder) {
    Meet("remove", folder);
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) throw FileError("remove", folder, error.value());
}

// Goes up to the nearest folder that exists and makes the rest on the way back. With only "a"
// there, "a/b/c" makes "a/b", flushes "a", makes "a/b/c" and flushes "a/b".
void Files::MakeFolders(const std::string& folder) {
    if (folder.empty() || IsFolder(folder)) return;
    Meet("create", folder);
    const std::string parent(FolderOf(folder));
    // The folder of "/" is "/" itself, which would otherwise recurse without end.
    if (!parent.empty() && parent != folder) MakeFolders(parent);
    if (mkdir(folder.c_str(), 0777) != 0) {
        // Another thread or process may have made it meanwhile. A path such as "a/b/" also ends
        // here, since its parent "a/b" was made just before.
        if (errno == EEXIST && IsFolder(folder)) return;
        throw FileError("create", folder, errno);
    }
    // Without this, a crash may lose the new folder's name, and all that was moved into it with it.
    File(parent.empty() ? "." : parent, File::Mode::Read).Sync();
}

uintmax_t Files::FreeSpace(const std::string& path) {
    if (isArmed.load(std::memory_order_acquire)) {
        Faults& faults = ArmedFaults();
        std::lock_guard lock(faults.mutex);
        if (faults.isFull && path.starts_with(faults.folder)) return faults.room;
    }
    struct statvfs device;
    if (statvfs(path.c_str(), &device) != 0) throw FileError("measure", path, errno);
    // `f_bavail` counts blocks open to ordinary users, in units of `f_frsize`: 1000 blocks of 4096
    // bytes give 4096000. Widening first keeps the product from overflowing a narrower type.
    return static_cast<uintmax_t>(device.f_bavail) * device.f_frsize;
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> names;
    if (!IsFolder(folder)) return names;
    std::error_code error;
    for (fs::recursive_directory_iterator next(folder, error), end; !error && next != end; next.increment(error)) {
        if (Exists(next->path())) names.push_back(next->path().lexically_relative(folder));
    }
    // A failure midway throws instead of returning a partial list.
    if (error) throw FileError("list", folder, error.value());
    std::ranges::sort(names);
    return names;
}

bool Files::StaysInside(std::string_view path) {
    if (path.find('\\') != path.npos || path.find('\0') != path.npos) return false;
    for (;;) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // A leading slash makes the first segment empty, so absolute paths are refused here too,
        // as are "", "a/" and "a//b".
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == path.npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    // An empty name just adds the closing slash, which `Arm` relies on.
    return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

std::string_view Files::FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // Keeps the slash of the root: "/a" gives "/", not the empty result that stands for a bare
    // name.
    return slash == path.npos ? std::string_view() : path.substr(0, std::max<size_t>(slash, 1));
}

std::string_view Files::NameOf(std::string_view path) {
    // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string_view Files::ExtensionOf(std::string_view path) {
    const std::string_view name = NameOf(path);
    // Without a dot, `min` turns `npos` into the length and the result is empty. "x.tar.gz" gives
    // ".gz", and ".profile" gives all of itself.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view Files::WithoutExtension(std::string_view path) {
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

void FileFaults::Arm(std::string folder, int at, Action action) {
    Faults& faults = ArmedFaults();
    std::lock_guard lock(faults.mutex);
    faults.folder = Files::Join(folder, "");
    faults.at = at;
    faults.action = action;
    faults.count = 0;
    faults.written = 0;
    faults.isKilled = faults.isFull = faults.isReadOnly = false;
    faults.room = 0;
    isArmed.store(true, std::memory_order_release);
}

void FileFaults::Disarm() {
    // The counts stay readable until the next `Arm`.
    isArmed.store(false, std::memory_order_release);
}

int FileFaults::Count() {
    Faults& faults = ArmedFaults();
    std::lock_guard lock(faults.mutex);
    return faults.count;
}

uintmax_t FileFaults::BytesWritten() {
    Faults& faults = ArmedFaults();
    std::lock_guard lock(faults.mutex);
    return faults.written;
}

}  // namespace ringside
