#include "resources/update/IncomingFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/assets/ZipStream.h"
#include "engine/core/Background.h"
#include "engine/core/Digest.h"

namespace ringside {
namespace {

/// What the network may hand over before it waits for the disk.
constexpr size_t maxQueuedBytes = 4 << 20;
/// The network's blocks are a few kilobytes each; they are handed over in batches of this size, so that the threads
/// meet once for each batch rather than once for each block.
constexpr size_t batchBytes = 256 << 10;
/// How much is written between two starts of writing it out, so that the last flush of a large file is short.
constexpr uintmax_t writeOutBytes = 8 << 20;

/// Writes the download, or the archive's entries, to the scratch file.
class Writer : public ZipStream::Listener {
public:
    Writer(std::string path, uint32_t checksum, uintmax_t room)
        : _path(std::move(path)), _checksum(checksum), _room(room) {}

    /// The download itself, not unpacked.
    void Plain(std::string_view bytes) {
        if (!_file) Open();
        Write(bytes);
        _crc = Digest::Crc32(bytes, _crc);
    }

    void Begin(const ZipStream::Entry& entry) override {
        _isTaken = false;
        _isFolder = entry.IsFolder();
        if (_isFolder || (entry.crc && *entry.crc != _checksum)) return;
        if (entry.size && *entry.size > _room) throw FileError("unpack", _path, ENOSPC);
        Open();
        _isTaken = true;
    }

    void Content(std::string_view bytes) override {
        if (_isTaken) Write(bytes);
    }

    void End(uint32_t crc, uint64_t) override {
        if (_isFolder) return;
        if (!_isTaken) _file.reset();
        _crc = crc;
        _hasFile = true;
    }

    /// For the download itself, which has come whole.
    void EndPlain() {
        if (!_file) Open();
        _hasFile = true;
        _isTaken = true;
    }

    IncomingFile::Outcome Finish() {
        IncomingFile::Outcome outcome{.crc = _crc, .isWritten = _hasFile && _isTaken && _file, .hasFile = _hasFile};
        if (outcome.isWritten) _file->Sync();
        _file.reset();
        return outcome;
    }

private:
    void Open() {
        _file.reset();
        _file.emplace(_path, File::Mode::Write);
        _written = 0;
    }

    void Write(std::string_view bytes) {
        // A full device would fail the write anyway, but only once nothing is left for anything else.
        if (bytes.size() > _room - std::min(_room, _written)) throw FileError("unpack", _path, ENOSPC);
        _file->Write(bytes);
        if ((_written + bytes.size()) / writeOutBytes != _written / writeOutBytes) _file->StartWriting();
        _written += bytes.size();
    }

    std::string _path;
    uint32_t _checksum;
    uintmax_t _room;
    std::optional<File> _file;
    uintmax_t _written = 0;
    uint32_t _crc = 0;
    bool _isTaken = false;
    bool _isFolder = false;
    bool _hasFile = false;
};

}  // namespace

struct IncomingFile::State {
    enum class Next { Block, Whole, Cut, Stopped };

    /// Hands over the next block, or tells how the transfer ended once all is taken.
    Next Take(std::string& block) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !blocks.empty() || isEnded || isStopped; });
        if (isStopped) return Next::Stopped;
        if (blocks.empty()) return isWhole ? Next::Whole : Next::Cut;
        block = std::move(blocks.front());
        blocks.pop_front();
        queuedBytes -= block.size();
        changed.notify_all();
        return Next::Block;
    }

    /// For the network's thread alone, which alone fills the batch.
    void Give(std::string_view bytes) {
        if (batch.empty()) batch.reserve(batchBytes + bytes.size());
        batch += bytes;
        if (batch.size() < batchBytes) {
            if (!isFailed.load(std::memory_order_relaxed)) return;
        }
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return queuedBytes < maxQueuedBytes || isStopped || isFailed; });
        if (isStopped || isFailed) throw Error("{}", isFailed ? failure : "the download has stopped");
        queuedBytes += batch.size();
        blocks.push_back(std::move(batch));
        batch = {};
        changed.notify_all();
    }

    void End(bool whole) {
        std::lock_guard lock(mutex);
        if (isEnded) return;
        // Only the network's thread fills the batch, and its transfer has ended, or never will.
        if (!batch.empty()) {
            queuedBytes += batch.size();
            blocks.push_back(std::move(batch));
            batch = {};
        }
        isEnded = true;
        isWhole = whole;
        changed.notify_all();
    }

    void Fail(std::string why) {
        std::lock_guard lock(mutex);
        failure = std::move(why);
        isFailed.store(true, std::memory_order_relaxed);
        changed.notify_all();
    }

    void Work() {
        try {
            Writer writer(path, checksum, Files::FreeSpace(std::string(Files::FolderOf(path))));
            std::optional<ZipStream> archive;
            if (isZipped) archive.emplace(writer);
            std::string block;
            Next next;
            while ((next = Take(block)) == Next::Block) {
                if (archive) {
                    archive->Feed(block);
                } else {
                    writer.Plain(block);
                }
            }
            if (next == Next::Whole) {
                if (archive) {
                    archive->End();
                } else {
                    writer.EndPlain();
                }
                outcome = writer.Finish();
            }
        } catch (const FileError& error) {
            outcome.error = error.what();
            outcome.fileError = error.GetKind();
        } catch (const std::exception& error) {
            outcome.error = error.what();
        }
        if (!outcome.error.empty()) Fail(outcome.error);
        // Done first: a headless run takes its frames at once when nothing counts, and could pass the end unseen.
        isDone.store(true, std::memory_order_release);
        inFlight.reset();
    }

    std::string path;
    bool isZipped = false;
    uint32_t checksum = 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> blocks;
    size_t queuedBytes = 0;
    bool isEnded = false;
    bool isWhole = false;
    bool isStopped = false;
    /// Also read outside the lock, as a hint.
    std::atomic<bool> isFailed = false;
    std::string failure;
    /// What the network has handed over since the last batch.
    std::string batch;

    /// A headless run waits for the work while it counts.
    Background::Ticket inFlight = Service<Background>().BeginWork();
    Outcome outcome;
    std::atomic<bool> isDone = false;
};

IncomingFile::IncomingFile(std::string path, bool isZipped, uint32_t checksum) : _state(std::make_shared<State>()) {
    _state->path = std::move(path);
    _state->isZipped = isZipped;
    _state->checksum = checksum;
    _worker = std::thread([state = _state] { state->Work(); });
}

IncomingFile::~IncomingFile() {
    {
        std::lock_guard lock(_state->mutex);
        _state->isStopped = true;
        _state->changed.notify_all();
    }
    _worker.join();
}

std::function<void(std::string_view)> IncomingFile::Sink() const {
    return [state = _state](std::string_view bytes) { state->Give(bytes); };
}

bool IncomingFile::IsDone() const {
    return _state->isDone.load(std::memory_order_acquire);
}

const IncomingFile::Outcome& IncomingFile::GetOutcome() const {
    return _state->outcome;
}

void IncomingFile::End(bool isWhole) {
    _state->End(isWhole);
}

std::function<void(bool)> IncomingFile::Ender() const {
    return [state = _state](bool isWhole) { state->End(isWhole); };
}

}  // namespace ringside
