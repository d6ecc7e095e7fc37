/*
 * Unpacks a zip archive from pieces of any length, without seeking. A state machine goes from
 * signature to header to data, for some entries on to a descriptor, then back to the next
 * signature, until the archive's directory begins. Signatures, headers and descriptors gather in
 * one buffer until they can be parsed, while an entry's data passes from the caller's bytes
 * through the checks to the listener. The running CRC and byte counts start afresh with each
 * header, so the pieces must come in the archive's order.
 */
#include "engine/assets/ZipStream.h"

#include <zlib.h>

#include <cstring>
#include <limits>

#include "engine/core/Error.h"

namespace ringside {
namespace {

// Signatures as read with the lowest byte first: the bytes 50 4b 03 04 give 0x04034b50.
constexpr uint32_t localSignature = 0x04034b50;
constexpr uint32_t descriptorSignature = 0x08074b50;
constexpr uint32_t directorySignature = 0x02014b50;
constexpr uint32_t endSignature = 0x06054b50;
constexpr uint32_t end64Signature = 0x06064b50;
// The fixed part of a local header, signature included; the name and the extra field follow it.
constexpr size_t localHeaderBytes = 30;
constexpr uint16_t zip64Field = 0x0001;
constexpr uint32_t sizeIn64 = 0xffffffff;

constexpr uint16_t encryptedFlag = 1 << 0;
constexpr uint16_t sizesBehindFlag = 1 << 3;
constexpr uint16_t stored = 0;
constexpr uint16_t deflated = 8;

/// What one call of the inflater may unpack.
constexpr size_t outputBytes = 1232896;

// Reads a number with its lowest byte first, whatever the machine's own order: 34 12 gives 0x1234.
// The caller must make sure that `sizeof(T)` bytes stand at `at`.
template <class T>
T LittleEndian(std::string_view bytes, size_t at) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

// Between two calls of `Feed`, `_pending` holds less than the present state needs, and nothing
// while in `Data`.
class ZipStream::Reader {
public:
    explicit Reader(Listener& listener) : _listener(listener) {}

    ~Reader() {
        // `inflateEnd` needs a stream that was set up, which happens at the first deflated entry.
        if (_isInflating) inflateEnd(&_inflater);
    }

    void Feed(std::string_view input) {
        // What comes after the first directory signature is dropped.
        while (!input.empty() && _state != State::Finished) {
            if (_state == State::Data) {
                input = ReadData(input);
                continue;
            }
            // Takes no more than the present part lacks, as the bytes behind it belong to the next
            // state. With 10 of 30 header bytes pending and 100 given, 20 are taken and 80 stay.
            const size_t needed = Needed();
            const size_t taken = std::min(needed - _pending.size(), input.size());
            _pending.append(input.substr(0, taken));
            input.remove_prefix(taken);
            if (_pending.size() == needed) Parse();
        }
    }

    void End() const {
        if (_state != State::Finished) throw Error("the archive is cut short");
    }

private:
    enum class State { Signature, Header, Data, Descriptor, Finished };

    /// The bytes that `_pending` must hold before the present state can be read.
    size_t Needed() const {
        switch (_state) {
            case State::Signature: return 4;
            case State::Header:
                // The lengths of the name and the extra field stand at 26 and 28, so the whole is
                // known only after the fixed part: a name of 8 bytes and no extra field make 38.
                if (_pending.size() < localHeaderBytes) return localHeaderBytes;
                return localHeaderBytes + LittleEndian<uint16_t>(_pending, 26) + LittleEndian<uint16_t>(_pending, 28);
            case State::Descriptor: {
                // With the CRC and perhaps a signature, a descriptor takes 12 or 16 bytes, or 20
                // or 24 in the 64-bit form. Its first four bytes tell which.
                const size_t sizes = _isZip64 ? 16 : 8;
                if (_pending.size() < 4) return 4;
                return (LittleEndian<uint32_t>(_pending, 0) == descriptorSignature ? 8 : 4) + sizes;
            }
            default: return 0;
        }
    }

    void Parse() {
        if (_state == State::Signature) return ParseSignature();
        if (_state == State::Header) {
            // Once the fixed part is there, `Needed` grows by the name and the extra field, so
            // gathering goes on. If both are empty, the header is already complete.
            if (_pending.size() == localHeaderBytes && Needed() > localHeaderBytes) return;
            return ParseHeader();
        }
        if (_pending.size() == 4 && Needed() > 4) return;
        ParseDescriptor();
    }

    void ParseSignature() {
        const uint32_t signature = LittleEndian<uint32_t>(_pending, 0);
        if (signature == localSignature) {
            // The signature stays in `_pending`, because the header's offsets count from it.
            _state = State::Header;
            return;
        }
        _pending.clear();
        if (signature != directorySignature && signature != endSignature && signature != end64Signature) {
            throw Error("this is no zip archive, or a damaged one");
        }
        _state = State::Finished;
    }

    void ParseHeader() {
        // A view into `_pending`: the name must be copied and the extra field read before that is
        // cleared.
        const std::string_view header = _pending;
        _flags = LittleEndian<uint16_t>(header, 6);
        _method = LittleEndian<uint16_t>(header, 8);
        const uint32_t crc = LittleEndian<uint32_t>(header, 14);
        uint64_t packed = LittleEndian<uint32_t>(header, 18);
        uint64_t size = LittleEndian<uint32_t>(header, 22);
        const size_t nameBytes = LittleEndian<uint16_t>(header, 26);
        Entry entry{.name = std::string(header.substr(localHeaderBytes, nameBytes))};
        ReadZip64(header.substr(localHeaderBytes + nameBytes), size, packed);

        if (_flags & encryptedFlag) throw Error("cannot unpack {}: it is encrypted", entry.name);
        if (_method != stored && _method != deflated) {
            throw Error("cannot unpack {}: its compression method {} is not supported", entry.name, _method);
        }
        const bool isBehind = (_flags & sizesBehindFlag) != 0;
        // Deflated data marks its own end; stored data does not, so its size must stand in front.
        if (isBehind && _method == stored) throw Error("cannot unpack {}: a stored entry has no size", entry.name);
        // Otherwise `crc` and `size` stay empty, which is how the later steps know that a
        // descriptor follows.
        if (!isBehind) {
            entry.crc = crc;
            entry.size = size;
            _packedLeft = packed;
        }
        _declared = entry;
        _crc = 0;
        _unpacked = 0;
        _packedSeen = 0;
        _pending.clear();
        _listener.Begin(entry);
        if (_method == deflated) StartInflating();
        _state = State::Data;
        // Without this, the end of an empty entry would be reported only when the next byte
        // arrives.
        if (_method == stored && _packedLeft == 0) EndData();
    }

    /// The 64-bit sizes stand in an extra field, for those that the header gives as all ones.
    void ReadZip64(std::string_view extra, uint64_t& size, uint64_t& packed) {
        // This also sets the width of the sizes in a descriptor, so it must not carry over from
        // the entry before.
        _isZip64 = false;
        while (extra.size() >= 4) {
            const uint16_t id = LittleEndian<uint16_t>(extra, 0);
            const size_t length = std::min<size_t>(LittleEndian<uint16_t>(extra, 2), extra.size() - 4);
            const std::string_view field = extra.substr(4, length);
            if (id == zip64Field) {
                _isZip64 = true;
                size_t at = 0;
                // The field holds just the sizes that the header leaves out, the unpacked one
                // first. If both are left out they stand at 0 and 8; if only the packed one is, it
                // stands at 0.
                if (size == sizeIn64 && field.size() >= at + 8) size = LittleEndian<uint64_t>(field, (at += 8) - 8);
                if (packed == sizeIn64 && field.size() >= at + 8) packed = LittleEndian<uint64_t>(field, at);
            }
            extra.remove_prefix(4 + length);
        }
    }

    void StartInflating() {
        if (!_isInflating) {
            _inflater = {};
            // Negative window bits mean raw deflate data, without the zlib header and checksum.
            if (inflateInit2(&_inflater, -MAX_WBITS) != Z_OK) throw Error("cannot start unpacking");
            _isInflating = true;
        } else if (inflateReset(&_inflater) != Z_OK) {
            throw Error("cannot start unpacking");
        }
        if (!_output) _output = std::make_unique_for_overwrite<char[]>(outputBytes);
    }

    /// Reads what it can of the entry's packed bytes; returns the rest of `input`.
    std::string_view ReadData(std::string_view input) {
        const bool isSized = _declared.size.has_value();
        // A declared packed size bounds what is read; without one, the inflater finds the end
        // itself.
        const size_t given =
            isSized ? static_cast<size_t>(std::min<uint64_t>(input.size(), _packedLeft)) : input.size();
        if (_method == stored) {
            Emit(input.substr(0, given));
            Consume(given);
            if (_packedLeft == 0) EndData();
            return input.substr(given);
        }

        _inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        _inflater.avail_in = static_cast<uInt>(std::min<size_t>(given, std::numeric_limits<uInt>::max()));
        const uInt offered = _inflater.avail_in;
        int result = Z_OK;
        // A full output buffer may leave more inside the inflater, so the loop goes on even
        // without input. If nothing was left, `inflate` gives `Z_BUF_ERROR`, which is no fault
        // here.
        while (result == Z_OK && (_inflater.avail_in > 0 || _inflater.avail_out == 0)) {
            _inflater.next_out = reinterpret_cast<Bytef*>(_output.get());
            _inflater.avail_out = outputBytes;
            result = inflate(&_inflater, Z_NO_FLUSH);
            Emit({_output.get(), outputBytes - _inflater.avail_out});
        }
        // The inflater stops at the end of its stream, so the bytes of the next part stay unused
        // and go back to `Feed`.
        const size_t used = offered - _inflater.avail_in;
        Consume(used);
        if (result == Z_STREAM_END) {
            EndData();
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw Error("cannot unpack {}: {}", _declared.name, _inflater.msg ? _inflater.msg : "damaged data");
        } else if (isSized && _packedLeft == 0) {
            throw Error("cannot unpack {}: its data ends early", _declared.name);
        }
        return input.substr(used);
    }

    void Consume(size_t bytes) {
        _packedSeen += bytes;
        if (_declared.size) _packedLeft -= bytes;
    }

    void Emit(std::string_view bytes) {
        if (bytes.empty()) return;
        _unpacked += bytes.size();
        // Checked before the block is handed on, so that the listener gets no content beyond the
        // declared size.
        if (_declared.size && _unpacked > *_declared.size) {
            throw Error("{} unpacks to more than the {} bytes that it declares", _declared.name, *_declared.size);
        }
        _crc = static_cast<uint32_t>(crc32_z(_crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
        _listener.Content(bytes);
    }

    void EndData() {
        if (_declared.size) {
            Check(*_declared.crc, *_declared.size);
            return;
        }
        _state = State::Descriptor;
    }

    void ParseDescriptor() {
        // With a signature, the CRC stands at 4 and the sizes at 8 and 12, or at 8 and 16 in the
        // 64-bit form.
        const size_t at = LittleEndian<uint32_t>(_pending, 0) == descriptorSignature ? 4 : 0;
        const uint32_t crc = LittleEndian<uint32_t>(_pending, at);
        const uint64_t packed =
            _isZip64 ? LittleEndian<uint64_t>(_pending, at + 4) : LittleEndian<uint32_t>(_pending, at + 4);
        const uint64_t size =
            _isZip64 ? LittleEndian<uint64_t>(_pending, at + 12) : LittleEndian<uint32_t>(_pending, at + 8);
        _pending.clear();
        if (packed != _packedSeen)
            throw Error("cannot unpack {}: its packed size is not what it declares", _declared.name);
        Check(crc, size);
    }

    // Both kinds of entry end here. The listener hears `End` only after the size and the CRC have
    // matched.
    void Check(uint32_t crc, uint64_t size) {
        if (_unpacked != size)
            throw Error("{} unpacks to {} bytes, not the {} that it declares", _declared.name, _unpacked, size);
        if (_crc != crc) throw Error("cannot unpack {}: its CRC-32 is not what it declares", _declared.name);
        _listener.End(_crc, _unpacked);
        _state = State::Signature;
    }

    Listener& _listener;
    State _state = State::Signature;
    /// The header or descriptor read so far.
    std::string _pending;

    Entry _declared;
    uint16_t _flags = 0;
    uint16_t _method = 0;
    bool _isZip64 = false;
    // Counts only for an entry with its size in front; otherwise it keeps an old value that is not
    // read.
    uint64_t _packedLeft = 0;
    uint64_t _packedSeen = 0;
    uint64_t _unpacked = 0;
    uint32_t _crc = 0;

    z_stream _inflater = {};
    bool _isInflating = false;
    std::unique_ptr<char[]> _output;
};

ZipStream::ZipStream(Listener& listener) : _reader(std::make_unique<Reader>(listener)) {}

// Defaulted here because `unique_ptr` needs the complete `Reader` to delete it.
ZipStream::~ZipStream() = default;

void ZipStream::Feed(std::string_view bytes) {
    _reader->Feed(bytes);
}

void ZipStream::End() {
    _reader->End();
}

}  // namespace ringside
