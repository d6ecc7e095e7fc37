/*
 * Fetches the sheet that describes the server's resources and turns the bytes into a parsed
 * `SheetInfo`. `FetchRemoteSheet` polls the transfer once a frame, then passes the body through
 * `Decode` and `Read`. With a checksum, the body is an archive whose entries are unpacked one
 * after another into a single scratch file until one matches. A failure in decoding becomes an
 * empty text and a failure in reading becomes no sheet, so the caller has one result to test.
 */
#include "resources/update/RemoteSheet.h"

#include "common/GLog.h"
#include "common/Hashes.h"
#include "engine/assets/Zip.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/Http.h"

namespace ringside {
namespace {

using SheetInfo = XResourceSheet::XSheetInfo;

/// The version document names the sheet by its checksum alone, so nothing tells its size.
constexpr uint64_t maxSheetBytes = 4 << 20;
/// The sheet is read whole into memory; a real one is well below a tenth of this.
constexpr uint64_t maxSheetTextBytes = 64 << 20;
constexpr size_t unzipBufferBytes = 1232896;

/// Replaces the file at `path` by one entry of `archive`, in blocks. Throws before it writes past `bound`.
void ExtractToFile(const ZipReader& archive, size_t entry, const std::string& path, uint64_t bound) {
    File file(path, File::Mode::Write);
    uint64_t written = 0;
    const auto take = [&](std::string_view block) {
        // `written` never passes `bound`, so the subtraction cannot wrap. With a bound of 100 and
        // 90 written, a block of 10 still fits and one of 11 throws before it reaches the file.
        if (block.size() > bound - written) throw Error("{} unpacks to more than it declares", archive.GetName(entry));
        written += block.size();
        file.Write(block);
    };
    archive.Extract(entry, take, unzipBufferBytes);
}

/// The archive's first file that has the checksum.
std::string Unzip(std::string_view body, uint32_t checksum) {
    const std::string scratch = Files::Join(Application::DataFolder(), XResourceSheet::scratchSheetName);
    const ZipReader archive = ZipReader::OpenBytes(body);
    for (size_t entry = 0; entry < archive.GetEntryCount(); ++entry) {
        // The handlers sit inside the loop, so an entry that cannot be unpacked is logged and the
        // next one still gets its turn.
        try {
            if (archive.IsFolder(entry)) continue;
            // An entry that says it has another checksum cannot be the sheet, and is not unpacked.
            const ZipReader::Declared declared = archive.GetDeclared(entry);
            if (!declared.crc || *declared.crc == checksum) {
                // An entry that declares no size gets a bound of 0 and fails at its first byte.
                // One that declares 70 MiB is stopped at 64 MiB.
                ExtractToFile(archive, entry, scratch, std::min(declared.size.value_or(0), maxSheetTextBytes));
                // The declared checksum only rules entries out; the match is decided by what was
                // really written to disk.
                if (Hashes::ComputeFileChecksum(scratch) == checksum) return Files::Read(scratch);
            }
            GLog::LogError("Updater.decodeRemoteFat checksum mismatching!");
        } catch (const FileError& error) {
            if (error.GetKind() == FileError::Kind::Denied) XUpdater::Instance().NoteUnwritable();
            GLog::LogError("Updater.decodeRemoteFat Exception : {0}", error.what());
        } catch (const Error& error) {
            GLog::LogError("Updater.decodeRemoteFat Exception : {0}", error.what());
        }
    }
    return "";
}

std::string Decode(const std::string& body, uint32_t checksum) {
    try {
        // A checksum of 0 means plain text, which is passed on unchecked. An archive that cannot
        // be opened throws outside the loop in `Unzip` and ends in the handler below.
        return checksum == 0 ? body : Unzip(body, checksum);
    } catch (const Error& error) {
        GLog::LogWarning("{0}", error.what());
        return "";
    }
}

std::optional<SheetInfo> Read(const std::string& text, const std::string& url) {
    // Empty stands both for a failed decoding and for an empty plain body.
    if (text.empty()) {
        GLog::LogError("Updater.UpdateResource: decode remote fat failed. {0}", url);
        return std::nullopt;
    }
    try {
        std::optional<SheetInfo> sheet = SheetInfo::Parse(text);
        // This runs inside the `try`, so an error about repeated names discards the whole sheet.
        if (sheet) sheet->RequireUniqueNames();
        return sheet;
    } catch (const Error& error) {
        GLog::LogError("Updater.UpdateResource: parse fat failed. {0}\n{1}", url, error.what());
        return std::nullopt;
    }
}

}  // namespace

Task<std::optional<SheetInfo>> FetchRemoteSheet(std::string root, uint32_t checksum, XUpdater::Callback callback) {
    std::string url = fmt::format("{0}{1}.bytes", root, XResourceSheet::name);
    // A checksum of 1234 gives a name that ends in `.bytes.1234`; 0 leaves it at `.bytes`.
    if (checksum != 0) url = fmt::format("{0}.{1}", url, checksum);
    GLog::Log("Updater.UpdateResource: fetch FAT {0}", url);
    callback(XUpdater::Stage::FetchFat, 0.5f, "");

    const auto transfer = Http::Start({.url = url,
                                       .timeout = Http::DeadlineFor(maxSheetBytes),
                                       .maxBytes = maxSheetBytes,
                                       .httpsOnly = true,
                                       .minBytesPerSecond = Http::SlowestBytesPerSecond()});
    do {
        // The transfer fills the second half of this stage: at 0.4 of the body the bar stands at
        // 0.7.
        callback(XUpdater::Stage::FetchFat, 0.5f + 0.5f * transfer->GetProgress(), "");
        co_await NextFrame();
    } while (!transfer->IsDone());
    callback(XUpdater::Stage::FetchFat, 1, "");

    const HttpResponse& response = transfer->GetResponse();
    if (const std::string error = response.GetError(); !error.empty()) {
        GLog::LogError("UpdaterResource: fetch FAT failed. {0}", error);
        co_return std::nullopt;
    }
    std::optional<SheetInfo> sheet = Read(Decode(response.body, checksum), url);
    if (!sheet) GLog::LogError("UpdaterResource: FAT parse failed.");
    co_return sheet;
}

}  // namespace ringside
