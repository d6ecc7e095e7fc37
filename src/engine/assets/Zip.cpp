#include "engine/assets/Zip.h"

#include <zip.h>

#include "engine/core/Error.h"

namespace ringside {
namespace {

// 1 January 1980, the earliest that the format can say.
constexpr zip_uint16_t fixedDate = 1 << 5 | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

struct ZipError {
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }

    zip_error_t error;
};

Source Checked(zip_source_t* source) {
    if (!source) throw Error("cannot read the archive");
    return {source, zip_source_free};
}

Source SourceOf(std::string_view bytes) {
    return Checked(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
}

/// The archive takes a reference of its own to `source`.
zip_t* Open(const Source& source, int flags) {
    ZipError failure;
    zip_t* archive = zip_open_from_source(source.get(), flags, &failure.error);
    if (!archive) throw Error("cannot read the archive: {}", zip_error_strerror(&failure.error));
    zip_source_keep(source.get());
    return archive;
}

}  // namespace

ZipReader::ZipReader(zip* archive) : _archive(archive, zip_discard) {}

ZipReader ZipReader::OpenFile(const std::string& path) {
    return ZipReader(Open(Checked(zip_source_file_create(path.c_str(), 0, -1, nullptr)), ZIP_RDONLY));
}

ZipReader ZipReader::OpenBytes(std::string_view bytes) {
    return ZipReader(Open(SourceOf(bytes), ZIP_RDONLY));
}

size_t ZipReader::GetEntryCount() const {
    return static_cast<size_t>(zip_get_num_entries(_archive.get(), 0));
}

std::string ZipReader::GetName(size_t entry) const {
    const char* name = zip_get_name(_archive.get(), entry, ZIP_FL_ENC_RAW);
    if (!name) throw Error("cannot read the archive: {}", zip_strerror(_archive.get()));
    return name;
}

void ZipReader::Extract(size_t entry, const std::function<void(std::string_view)>& take, size_t blockSize) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive.get(), entry, 0),
                                                                  zip_fclose);
    if (!file) throw Error("cannot unpack {}: {}", GetName(entry), zip_strerror(_archive.get()));

    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    for (zip_int64_t count; (count = zip_fread(file.get(), block.get(), blockSize)) != 0;) {
        if (count < 0) throw Error("cannot unpack {}: {}", GetName(entry), zip_file_strerror(file.get()));
        take({block.get(), static_cast<size_t>(count)});
    }
}

std::string WriteZip(const std::map<std::string, std::string>& files) {
    // The library writes nothing at all for no files; this is the bare end record.
    if (files.empty()) return std::string("PK\5\6") + std::string(18, '\0');

    const Source output = SourceOf({});
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(Open(output, ZIP_TRUNCATE), zip_discard);
    for (const auto& [name, bytes] : files) {
        const Source content = SourceOf(bytes);
        const zip_int64_t entry = zip_file_add(archive.get(), name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        if (entry < 0) throw Error("cannot archive {}: {}", name, zip_strerror(archive.get()));
        zip_source_keep(content.get());
        zip_file_set_dostime(archive.get(), entry, 0, fixedDate, 0);
    }
    if (zip_close(archive.get()) != 0) throw Error("cannot write the archive: {}", zip_strerror(archive.get()));
    archive.release();

    zip_stat_t status;
    if (zip_source_stat(output.get(), &status) != 0 || zip_source_open(output.get()) != 0) {
        throw Error("cannot write the archive");
    }
    std::string bytes(status.size, '\0');
    zip_source_read(output.get(), bytes.data(), bytes.size());
    zip_source_close(output.get());
    return bytes;
}

}  // namespace ringside
