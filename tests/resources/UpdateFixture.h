#pragma once

#include <filesystem>
#include <set>

#include "app/Client.h"
#include "app/XApp.h"
#include "common/Hashes.h"
#include "common/XPrefs.h"
#include "content/Packer.h"
#include "engine/assets/Zip.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/UiText.h"
#include "resources/XBufferAsset.h"
#include "resources/XRes.h"
#include "resources/update/XDownloader.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/Process.h"
#include "support/TestServer.h"

namespace ringside::update_testing {

using Reply = TestServer::Reply;
using Request = TestServer::Request;
using Sheet = XResourceSheet;
using Stage = XUpdater::Stage;

constexpr int builtInVersion = 490000;
constexpr int patchVersion = 490001;

/// Spoils the answers to every path that contains `part`.
inline TestServer::Meddler At(std::string part, std::function<void(Reply&)> spoil) {
    return [=](const Request& request, Reply& reply) {
        if (request.path.find(part) != std::string::npos) spoil(reply);
    };
}

inline std::function<void(Reply&)> Body(std::string body) {
    return [=](Reply& reply) { reply = {200, body}; };
}

/// A version document without a checksum, and this plain sheet.
inline TestServer::Meddler PlainSheet(std::string sheet) {
    return [=](const Request& request, Reply& reply) {
        At("GameVersionInfo", Body(R"({"MainVersion": 49, "SubVersion": 1})"))(request, reply);
        At("xresourcesheet", Body(sheet))(request, reply);
    };
}

/// A game whose patch changes a bundle, a script and a loose file, and adds a scene.
class UpdateTest : public EngineTest {
protected:
    UpdateTest() { PackAndRestart(Content("new")); }

    static std::map<std::string, std::string> Content(const std::string& update) {
        return {
            {"pack.json",
             R"({"bundles": [{"name": "props", "include": ["Props/", "Scenes/Yard"]}], "files": ["Raw/"]})"},
            {"resources/Scenes/App.json",
             R"({"class": "Scene", "children": [{"name": "App", "components": [{"class": "XApp"}]}]})"},
            {"resources/Props/Sign.txt", "old"},
            {"resources/Raw/a 中%.txt", "old"},
            {"scripts/main.lua", "function main() print('old') Application.Quit(7) return true end"},
            {"update/resources/Props/Sign.txt", update},
            {"update/resources/Raw/a 中%.txt", update},
            {"update/resources/Scenes/Yard.json", R"({"class": "Scene"})"},
            {"update/scripts/main.lua",
             fmt::format("function main() print('{}') Application.Quit() return true end", update)},
        };
    }

    /// One start's update. There is no dialog, so entries that keep failing are given up. With `faults`, which arms
    /// them, the engine ends before they are disarmed, as a killed program would.
    void Update(const std::string& settings, const std::function<void()>& faults = {}) {
        Restart(settings);
        stages.clear();
        if (faults) faults();
        downloadProgress.clear();
        Await(XUpdater::DoUpdate([&](Stage stage, float progress, const std::string&) {
            EXPECT_TRUE(progress >= 0 && progress <= 1) << progress;
            if (stages.empty() || stages.back() != stage) stages.push_back(stage);
            if (stage == Stage::DownloadRes) downloadProgress.push_back(progress);
            if (stage == Stage::Finish) isWritable = XUpdater::Instance().isDataFolderWritable;
        }));
        if (!faults) return;
        StopEngine();
        FileFaults::Disarm();
    }

    /// What must hold after any failure, and that the next start with a sound server then finishes the update and
    /// leaves no file behind that the sheet does not list.
    void ExpectRecovery() {
        Restart();
        // A start from damage that it did not make only has to leave what the next start repairs.
        if (XProcessPack::CheckSheetOut() && !isDamaged) {
            const Sheet::XSheetInfo local = Sheet::XSheetInfo::Parse(Files::Read(Sheet::ExtPath())).value();
            const auto isInPlace = [&](const Sheet::XEntry& entry) {
                const std::string path = sandbox.Path("data/" + entry.name);
                return entry.locationType != Sheet::XLocationType::Data ||
                       (Files::Exists(path) && Hashes::ComputeFileChecksum(path) == entry.checksum);
            };
            EXPECT_TRUE(std::ranges::all_of(local.packs, isInPlace) && std::ranges::all_of(local.files, isInPlace));
        }
        EXPECT_FALSE(Files::Exists(sandbox.Path("escaped")));

        server.Meddle({});
        Update(server.Settings());
        EXPECT_EQ(StoredVersion(), publishedVersion);
        EXPECT_EQ(Await(XRes::LoadAsync<TextAsset>("Props/Sign"))->bytes, published);
        const Ref<XBufferAsset> raw = XRes::Load<XBufferAsset>("Raw/a 中%");
        EXPECT_TRUE(raw && raw->bytes() == published);
        EXPECT_TRUE(Sheet::Instance().GetScene("yard"));
        EXPECT_THAT(UnlistedFiles(), testing::IsEmpty());
        EXPECT_EQ(UnexpectedErrors(), "");
    }

    /// In the data folder, but neither listed as downloaded nor the client's own. The sheet's unpacked copy stays
    /// until the next start.
    std::vector<std::string> UnlistedFiles() const {
        const Sheet& sheet = Sheet::Instance();
        const auto isListed = [](const Sheet::XEntry* entry) {
            return entry && entry->locationType == Sheet::XLocationType::Data;
        };
        std::vector<std::string> unlisted;
        for (const std::string& name : Files::List(sandbox.Path("data"))) {
            // The preferences' next save takes up what a kill left of the last one.
            const bool isOwn = name.starts_with("local/") || name.starts_with(XPrefs::fileName) ||
                               name == "xprocesspack/xresourcesheet" || name == Sheet::scratchSheetName;
            if (!isOwn && !isListed(sheet.GetPack(name)) && !isListed(sheet.GetFile(name))) unlisted.push_back(name);
        }
        return unlisted;
    }

    void ForgetDownloads() { Files::RemoveTree(sandbox.Path("data")); }
    static int StoredVersion() { return KeyValueStore().GetInt("Version"); }

    Process StartProgram() {
        return {"ringside",
                {"--package", sandbox.Path("package"), "--data", sandbox.Path("data"), "--headless", "--patch-root",
                 server.Url(), "--ca-file", server.RootFile(), "--frames", "900"}};
    }

    TestServer server{sandbox.Path("patch")};
    std::vector<Stage> stages;
    std::vector<float> downloadProgress;
    /// As the update found the data folder.
    bool isWritable = true;
    bool isDamaged = false;
    /// What the server offers.
    int publishedVersion = patchVersion;
    std::string published = "new";
};

}  // namespace ringside::update_testing
