#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace ringside {

/// Reads a zip archive. A truncated or corrupt one throws, at the latest when the damaged entry is read.
class ZipReader {
public:
    static ZipReader OpenFile(const std::string& path);
    /// `bytes` must outlive the reader.
    static ZipReader OpenBytes(std::string_view bytes);

    size_t GetEntryCount() const;
    /// As the archive gives it: never use it as a path unchecked.
    std::string GetName(size_t entry) const;
    bool IsFolder(size_t entry) const { return GetName(entry).ends_with('/'); }

    /// What the archive's directory says of an entry's content.
    struct Declared {
        std::optional<uint64_t> size;
        std::optional<uint32_t> crc;
    };
    Declared GetDeclared(size_t entry) const;

    /// Hands the entry's content to `take`, in blocks of at most `blockSize` bytes.
    void Extract(size_t entry, const std::function<void(std::string_view)>& take, size_t blockSize = 64 * 1024) const;

private:
    explicit ZipReader(zip* archive);

    std::unique_ptr<zip, void (*)(zip*)> _archive;
};

/// An archive of `files`, by name. The same files always give the same bytes.
std::string WriteZip(const std::map<std::string, std::string>& files);

}  // namespace ringside
