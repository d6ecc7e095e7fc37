#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Files.h"

namespace ringside {

/// One entry's download as its bytes arrive: unpacked when it is zipped, checksummed and written to its scratch file,
/// then flushed to the disk, all on a thread of its own, so that no frame waits for it. The network's thread hands the
/// bytes over; the owner looks once a frame whether it is done.
///
/// An archive's entries replace one another in the file, so the last one is the result. An entry that declares a
/// CRC-32 other than `checksum` cannot be the file to install and is checked but not written. What an entry writes is
/// bounded by the size that it declares, checked while it unpacks, and by the room on the device.
class IncomingFile {
public:
    struct Outcome {
        /// Of the file that the download gives: the last entry of an archive, or the download itself.
        uint32_t crc = 0;
        /// Whether that file is in the scratch file, whole and on the disk.
        bool isWritten = false;
        /// False for an archive that holds no file.
        bool hasFile = false;
        /// Why the bytes could not be read or written; empty when they could.
        std::string error;
        /// When a file operation failed, of what kind.
        std::optional<FileError::Kind> fileError;
    };

    IncomingFile(std::string path, bool isZipped, uint32_t checksum);
    IncomingFile(const IncomingFile&) = delete;
    /// Stops the work, and waits for at most the block in hand.
    ~IncomingFile();

    /// For the network's thread. It waits while much is queued, and throws once the bytes cannot be taken.
    std::function<void(std::string_view)> Sink() const;

    /// The transfer has ended, with all of its bytes when `isWhole`. What is queued is still taken. Only the first
    /// call counts.
    void End(bool isWhole);
    /// `End` for the network's thread, which may call it after this is gone.
    std::function<void(bool)> Ender() const;
    bool IsDone() const;
    /// Once it is done.
    const Outcome& GetOutcome() const;

private:
    struct State;

    std::shared_ptr<State> _state;
    std::thread _worker;
};

}  // namespace ringside
