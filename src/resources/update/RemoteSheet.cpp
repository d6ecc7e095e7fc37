#include "resources/update/RemoteSheet.h"

#include "common/GLog.h"
#include "common/Hashes.h"
#include "engine/assets/Zip.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/Http.h"
#include "resources/update/ResourceDownload.h"

namespace ringside {
namespace {

using SheetInfo = XResourceSheet::XSheetInfo;

/// The version document names the sheet by its checksum alone, so nothing tells its size.
constexpr uint64_t maxSheetBytes = 4 << 20;

/// The archive's first file that has the checksum.
std::string Unzip(std::string_view body, uint32_t checksum) {
    const std::string scratch = Files::Join(Application::DataFolder(), XResourceSheet::scratchSheetName);
    const ZipReader archive = ZipReader::OpenBytes(body);
    uint64_t room = UnpackedBound(body.size());
    for (size_t entry = 0; entry < archive.GetEntryCount(); ++entry) {
        try {
            if (archive.IsFolder(entry)) continue;
            ExtractToFile(archive, entry, scratch, room);
            if (Hashes::ComputeFileChecksum(scratch) == checksum) return Files::Read(scratch);
            GLog::LogError("Updater.decodeRemoteFat checksum mismatching!");
        } catch (const Error& error) {
            GLog::LogError("Updater.decodeRemoteFat Exception : {0}", error.what());
        }
    }
    return "";
}

std::string Decode(const std::string& body, uint32_t checksum) {
    try {
        return checksum == 0 ? body : Unzip(body, checksum);
    } catch (const Error& error) {
        GLog::LogWarning("{0}", error.what());
        return "";
    }
}

std::optional<SheetInfo> Read(const std::string& text, const std::string& url) {
    if (text.empty()) {
        GLog::LogError("Updater.UpdateResource: decode remote fat failed. {0}", url);
        return std::nullopt;
    }
    try {
        std::optional<SheetInfo> sheet = SheetInfo::Parse(text);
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
    if (checksum != 0) url = fmt::format("{0}.{1}", url, checksum);
    GLog::Log("Updater.UpdateResource: fetch FAT {0}", url);
    callback(XUpdater::Stage::FetchFat, 0.5f, "");

    const auto transfer = Http::Start(
        {.url = url, .timeout = Http::DeadlineFor(maxSheetBytes), .maxBytes = maxSheetBytes, .httpsOnly = true});
    do {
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
