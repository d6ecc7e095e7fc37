/*
 * Reads and writes zip archives through libzip, whose functions are loaded at run time and reached
 * through Zip(). Sources are counted by reference, and smart pointers with the library's own
 * release functions hold sources, archives and open entries, so an exception frees them. ZipReader
 * lists and extracts the entries of a file or a buffer; WriteZip builds an archive in a memory
 * source and then reads the bytes back out of it.
 */
#include "engine/assets/Zip.h"

#include <zip.h>

#include "engine/core/Error.h"
#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

// clang-format off
#define RINGSIDE_ZIP_FUNCTIONS(X)                                                                                      \
    X(zip_, error_init) X(zip_, error_fini) X(zip_, error_strerror) X(zip_, strerror) X(zip_, file_strerror)           \
    X(zip_, source_buffer_create) X(zip_, source_file_create) X(zip_, source_keep) X(zip_, source_free)                \
    X(zip_, source_stat) X(zip_, source_open) X(zip_, source_read) X(zip_, source_close) X(zip_, open_from_source)     \
    X(zip_, discard) X(zip_, close) X(zip_, get_num_entries) X(zip_, get_name) X(zip_, fopen_index) X(zip_, fread)     \
    X(zip_, fclose) X(zip_, file_add) X(zip_, file_set_dostime) X(zip_, stat_index)
// clang-format on

/// The archive library's functions. It is opened at the first archive rather than linked: it brings the cryptography
/// library and a compressor of its own along, and a start reads no archive before its first picture.
struct ZipLibrary {
    // The same list declares the members here and names the functions to load in Zip(), so a
    // further function has to be added only there.
    RINGSIDE_ZIP_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Throws when the library is missing.
const ZipLibrary& Zip() {
    // Opened by the first call that gets here. If that throws, the static stays uninitialized and
    // the next call tries again.
    static const ZipLibrary zip = RINGSIDE_LIBRARY(ZipLibrary, RINGSIDE_ZIP_FUNCTIONS, "libzip.so.4");
    return zip;
}

// 1 January 1980, the earliest that the format can say.
constexpr zip_uint16_t fixedDate = 1 << 5 | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// Owns the error's message text, so the text must be copied, as Open does by formatting it, before
// this goes out of scope.
struct ZipError {
    ZipError() { Zip().error_init(&error); }
    ~ZipError() { Zip().error_fini(&error); }

    zip_error_t error;
};

Source Checked(zip_source_t* source) {
    if (!source) throw Error("cannot read the archive");
    return {source, Zip().source_free};
}

Source SourceOf(std::string_view bytes) {
    // The 0 means that libzip neither copies nor frees the bytes; they must outlive whatever reads
    // from the source.
    return Checked(Zip().source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
}

/// The archive takes a reference of its own to `source`.
zip_t* Open(const Source& source, int flags) {
    ZipError failure;
    zip_t* archive = Zip().open_from_source(source.get(), flags, &failure.error);
    if (!archive) throw Error("cannot read the archive: {}", Zip().error_strerror(&failure.error));
    // A successful open takes over the caller's reference, so one is added to leave `source` with
    // its own. After a failure nothing was taken, which is why this comes after the check.
    Zip().source_keep(source.get());
    return archive;
}

}  // namespace

// Discard closes without writing anything back, which suits a reader.
ZipReader::ZipReader(zip* archive) : _archive(archive, Zip().discard) {}

ZipReader ZipReader::OpenFile(const std::string& path) {
    // 0 and -1 select the whole file. The temporary Source ends with this statement, and the
    // archive lives on by its own reference.
    return ZipReader(Open(Checked(Zip().source_file_create(path.c_str(), 0, -1, nullptr)), ZIP_RDONLY));
}

// The reader works directly on `bytes`, which must stay in place for as long as it is used.
ZipReader ZipReader::OpenBytes(std::string_view bytes) {
    return ZipReader(Open(SourceOf(bytes), ZIP_RDONLY));
}

size_t ZipReader::GetEntryCount() const {
    return static_cast<size_t>(Zip().get_num_entries(_archive.get(), 0));
}

std::string ZipReader::GetName(size_t entry) const {
    // Raw gives the name's bytes as they are stored, without conversion to another encoding.
    const char* name = Zip().get_name(_archive.get(), entry, ZIP_FL_ENC_RAW);
    if (!name) throw Error("cannot read the archive: {}", Zip().strerror(_archive.get()));
    return name;
}

ZipReader::Declared ZipReader::GetDeclared(size_t entry) const {
    zip_stat_t status;
    if (Zip().stat_index(_archive.get(), entry, 0, &status) != 0) {
        throw Error("cannot read the archive: {}", Zip().strerror(_archive.get()));
    }
    Declared declared;
    // libzip flags which fields it could fill in; one that isn't valid leaves the default in
    // Declared.
    if (status.valid & ZIP_STAT_SIZE) declared.size = status.size;
    if (status.valid & ZIP_STAT_CRC) declared.crc = status.crc;
    return declared;
}

void ZipReader::Extract(size_t entry, const std::function<void(std::string_view)>& take, size_t blockSize) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(Zip().fopen_index(_archive.get(), entry, 0),
                                                                  Zip().fclose);
    if (!file) throw Error("cannot unpack {}: {}", GetName(entry), Zip().strerror(_archive.get()));

    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    // 0 marks the end and a negative count a failure. Damage may show only after some blocks were
    // handed out, so the caller must drop what it has gathered if this throws. The buffer is
    // reused, so `take` must copy what it keeps.
    for (zip_int64_t count; (count = Zip().fread(file.get(), block.get(), blockSize)) != 0;) {
        if (count < 0) throw Error("cannot unpack {}: {}", GetName(entry), Zip().file_strerror(file.get()));
        take({block.get(), static_cast<size_t>(count)});
    }
}

std::string WriteZip(const std::map<std::string, std::string>& files) {
    // The library writes nothing at all for no files; this is the bare end record.
    if (files.empty()) return std::string("PK\5\6") + std::string(18, '\0');

    const Source output = SourceOf({});
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(Open(output, ZIP_TRUNCATE), Zip().discard);
    for (const auto& [name, bytes] : files) {
        // The source points into `files`, and the content is read only when the archive is closed,
        // so the loop must not work on copies.
        const Source content = SourceOf(bytes);
        const zip_int64_t entry = Zip().file_add(archive.get(), name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        if (entry < 0) throw Error("cannot archive {}: {}", name, Zip().strerror(archive.get()));
        // As in Open, the archive has taken over one reference, and `content` gives up its own at
        // the end of the round.
        Zip().source_keep(content.get());
        // Otherwise the entry would carry the current time, and the same files would give
        // different archives from one run to the next.
        Zip().file_set_dostime(archive.get(), entry, 0, fixedDate, 0);
    }
    if (Zip().close(archive.get()) != 0) throw Error("cannot write the archive: {}", Zip().strerror(archive.get()));
    // A successful close has already freed the archive, so the deleter must not run. After a
    // failed close it still has to, and the throw above leaves it in charge.
    archive.release();

    zip_stat_t status;
    // `output` kept its own reference, so the written archive can still be read after the close;
    // its size is known only now.
    if (Zip().source_stat(output.get(), &status) != 0 || Zip().source_open(output.get()) != 0) {
        throw Error("cannot write the archive");
    }
    std::string bytes(status.size, '\0');
    Zip().source_read(output.get(), bytes.data(), bytes.size());
    Zip().source_close(output.get());
    return bytes;
}

}  // namespace ringside
