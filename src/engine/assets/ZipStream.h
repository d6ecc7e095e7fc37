#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ringside {

/// Reads a zip archive front to back as its bytes arrive, by the header in front of each entry, so that nothing has to
/// wait for the directory at its end. Stored and deflated entries are read, with or without their sizes in front
/// (a trailing data descriptor), and in the 64-bit form.
///
/// Every entry is checked while it is read: it may not unpack to more than it declares, and what it unpacks to must
/// have the size and the CRC-32 that it declares. Any fault of the archive throws an `Error` from `Feed` or `End`.
class ZipStream {
public:
    struct Entry {
        /// As the archive gives it: never use it as a path unchecked.
        std::string name;
        /// What the header in front declares; none when the entry has its sizes behind it.
        std::optional<uint32_t> crc;
        std::optional<uint64_t> size;

        bool IsFolder() const { return name.ends_with('/'); }
    };

    /// Hears the archive's entries in order. What it throws ends the reading and comes out of `Feed`.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void Begin(const Entry& entry) = 0;
        /// Unpacked content, in blocks.
        virtual void Content(std::string_view bytes) = 0;
        /// The entry has been read whole and checked; these are its CRC-32 and size.
        virtual void End(uint32_t crc, uint64_t size) = 0;
    };

    explicit ZipStream(Listener& listener);
    ZipStream(const ZipStream&) = delete;
    ~ZipStream();

    void Feed(std::string_view bytes);
    /// The bytes have all come. Throws when the archive stops before its directory.
    void End();

private:
    class Reader;

    std::unique_ptr<Reader> _reader;
};

}  // namespace ringside
