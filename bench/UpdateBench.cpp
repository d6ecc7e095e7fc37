/*
 * Measures the client's update path against a local server: download speed, the time of a whole
 * update, its longest frame, its peak memory, the checksum, and a patch of many small files. The
 * large cases share patches that are made on first use, and point a World at one through its
 * settings. StartAfresh empties the client's data and Install then drives one update frame by
 * frame. Where a case needs a floor, it does the same work with bare libcurl, the curl program or
 * plain zlib.
 */
#include <curl/curl.h>
#include <zlib.h>

#include <unistd.h>

#include <thread>

#include "Measure.h"
#include "common/Hashes.h"
#include "engine/assets/Zip.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "resources/update/XDownloader.h"
#include "resources/update/XUpdater.h"
#include "support/Process.h"
#include "support/TestServer.h"
#include "support/World.h"

namespace ringside {
namespace {

constexpr int largeMegabytes = 512;
/// The entry whose install the longest frame is measured on.
constexpr int mediumMegabytes = 192;
constexpr std::string_view plainVersion = R"({"MainVersion": 49, "SubVersion": 1})";

/// A patch of one large zipped entry, served by another process.
struct LargePatch {
    // Writes the content, its archive and the lists that describe it, and only then starts the
    // server on the finished folder.
    explicit LargePatch(int megabytes = largeMegabytes) {
        // Random enough that the archive is as large as its content.
        std::string bytes(size_t(megabytes) << 20, '\0');
        Random random;
        // Fills eight bytes at a time. A whole number of megabytes divides by eight, so the last
        // write ends exactly at the end of the string.
        for (size_t at = 0; at < bytes.size(); at += 8) *reinterpret_cast<uint64_t*>(&bytes[at]) = random.Next();
        // The sheet gets the checksum of the unpacked content but the size of the archive. The
        // checksum is taken here because the next line moves the bytes away. The content file
        // stays, and FileChecksum reads it.
        const uint32_t checksum = Hashes::ComputeFileChecksum(files.Write("content", bytes));
        const std::string archive = WriteZip({{"large", std::move(bytes)}});
        files.Write("patch/Android/large", archive);
        // The updater takes no more than the sheet lists.
        files.Write("patch/Android/xresourcesheet.bytes",
                    fmt::format(R"({{"files": [{{"name": "large", "checksum": {}, "size": {}, "compressType": 1}}]}})",
                                checksum, archive.size()));
        files.Write("patch/GameVersionInfo.txt", plainVersion);

        server.emplace("ringside-content", std::vector<std::string>{"serve", files.Path("patch"), "--ca-file", Root()});
        // The whole output becomes the url, so it is read only once the address is complete. Its
        // closing slash stays, which lets callers append "Android/large" directly.
        server->WaitFor("/patch/HotFix/\n");
        url = Text::Trim(server->Output());
    }

    std::string Root() const { return files.Path("root.pem"); }
    std::string Settings() const { return fmt::format(R"({{"patchRoot": "{}", "caFile": "{}"}})", url, Root()); }

    // Declared before the server and so destroyed after it: the folder is there for as long as the
    // server object is.
    Sandbox files;
    std::optional<Process> server;
    std::string url;
};

// Built at the first call and kept until the program ends, so the cases that use it share one
// archive and one server.
LargePatch& Large() {
    static LargePatch patch;
    return patch;
}

LargePatch& Medium() {
    static LargePatch patch(mediumMegabytes);
    return patch;
}

/// A start of the client on an empty data folder.
void StartAfresh(World& world, const LargePatch& patch) {
    // The engine stops before its data folder goes, and the next starts on the empty one. A
    // data/large left over would let the check in Install pass without an install.
    world.StopEngine();
    Files::RemoveTree(world.sandbox.Path("data"));
    world.Restart(patch.Settings());
}

/// Installs the patch's entry on the client's own update path, and gives the longest frame in seconds.
double Install(World& world) {
    const Task<> update = XUpdater::DoUpdate({});
    double longest = 0;
    while (!update.IsDone()) {
        // The clock covers the step alone, so the figure is that of one frame and not of the loop
        // around it.
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The task being done tells only that it ended. The installed file is what shows that it
    // worked.
    if (!Files::Exists(world.sandbox.Path("data/large"))) throw Error("{}", world.UnexpectedErrors());
    return longest;
}

// Takes its own copy to sort, so the caller's order stays. Figures 3, 1, 2 with "{:.0f}" give "1 2
// 3". With no figures the length wraps around to the largest size, and substr still gives an empty
// text.
std::string Spread(std::vector<double> figures, std::string_view format) {
    std::ranges::sort(figures);
    std::string text;
    for (const double figure : figures) text += fmt::format(fmt::runtime(format), figure) + " ";
    return text.substr(0, text.size() - 1);
}

// Sets no write function, so libcurl writes to the FILE itself with fwrite. The handle is declared
// after the file and is therefore cleaned up before the file closes.
void FetchWithBareCurl(const std::string& url, const std::string& root, const std::string& path) {
    const std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CAINFO, root.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file.get());
    if (curl_easy_perform(curl.get()) != CURLE_OK) throw Error("the floor cannot fetch {}", url);
}

void LargeDownload(benchmark::State& state) {
    World world;
    world.Restart(Large().Settings());
    const std::string url = Large().url + "Android/large", path = world.sandbox.Path("download");
    // Polls by sleeping instead of stepping the world, so the client's frames do not enter this
    // figure.
    const auto download = [&] {
        XDownloader downloader;
        downloader.Download(url, path);
        while (downloader.Downloading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!downloader.Finish()) throw Error("{}", *downloader.ExceptionError());
    };
    Compare(state, 1.3, download, [&] { FetchWithBareCurl(url, Large().Root(), path); });
}
BENCHMARK(LargeDownload)->Iterations(3);

/// A headless frame waits up to its frame time while a transfer is in flight, so the figure includes that wait.
void LongestFrameDuringAnInstall(benchmark::State& state) {
    World world;
    std::vector<double> longest;
    for (auto _ : state) {
        // The first pass also builds the patch here, which does not matter to the figure, as
        // Install keeps its own clock.
        StartAfresh(world, Medium());
        longest.push_back(Install(world) * 1000);
    }
    std::ranges::sort(longest);
    // The doubled braces come out as "{:.0f}", which leaves a place in the shape for the figure
    // passed below.
    const std::string shape =
        fmt::format("{} MB entry: longest frame {{:.0f}} ms (runs {} ms)", mediumMegabytes, Spread(longest, "{:.0f}"));
    // The list is sorted, so of three runs index 1 is the median, and one slow run does not decide
    // the result.
    Figure(state, shape, longest[longest.size() / 2], 100);
}
BENCHMARK(LongestFrameDuringAnInstall)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The whole update of one large zipped entry against the curl program fetching the same file from the same server.
void UpdateAgainstCurl(benchmark::State& state) {
    World world;
    const std::string url = Large().url + "Android/large", path = world.sandbox.Path("fetched");
    const auto seconds = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        StartAfresh(world, Large());
        // Emptying the data and restarting come before this clock starts, so the ratio holds the
        // update alone.
        const double update = seconds([&] { Install(world); });
        const double curl = seconds([&] {
            Process fetch("/usr/bin/curl", {"-sS", "--noproxy", "*", "--cacert", Large().Root(), "-o", path, url});
            if (fetch.Wait() != 0) throw Error("curl cannot fetch {}: {}", url, fetch.Errors());
        });
        // Each pass has curl write a new file, as the update does on its emptied folder.
        Files::Remove(path);
        ratios.push_back(update / curl);
    }
    std::ranges::sort(ratios);
    const std::string shape =
        fmt::format("{} MB zipped: ratio {{:.2f}} to curl (runs {})", largeMegabytes, Spread(ratios, "{:.2f}"));
    Figure(state, shape, ratios[ratios.size() / 2], 1.0);
}
BENCHMARK(UpdateAgainstCurl)->Iterations(5)->Unit(benchmark::kMillisecond);

void LargeEntryMemory(benchmark::State& state) {
    World world;
    world.Restart(Large().Settings());
    for (auto _ : state) {
        // Making the patch held its whole content in this process. Settings() above has made it by
        // now, so the reset keeps that peak out of the figure.
        ResetPeakMemory();
        const double before = PeakMegabytes();
        const Task<> update = XUpdater::DoUpdate({});
        world.StepUntil([&] { return update.IsDone(); }, 100000);
        if (!Files::Exists(world.sandbox.Path("data/large"))) throw Error("{}", world.UnexpectedErrors());
        // A limit of 16 MB for an entry of 512 MB can hold only if the update never has the whole
        // entry in memory.
        Figure(state, "{:.1f} MB more", PeakMegabytes() - before, 16);
    }
}
// One pass only, as the loop does not empty the data folder and a second would find the entry
// installed.
BENCHMARK(LargeEntryMemory)->Iterations(1);

void FileChecksum(benchmark::State& state) {
    const std::string path = Large().files.Path("content");
    const auto bareZlib = [&] {
        File file(path, File::Mode::Read);
        char buffer[64 * 1024];
        uLong crc = 0;
        // Each block carries the checksum on from the one before, and an empty block ends the
        // file.
        for (std::string_view block; !(block = file.Read(buffer)).empty();) {
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(block.data()), block.size());
        }
        benchmark::DoNotOptimize(crc);
    };
    // The downloads before this leave their files to be written out, which would slow whichever turn it fell in; and
    // each turn reads the file from memory, as the first would not.
    ::sync();
    bareZlib();
    Compare(state, 1.1, [&] { Hashes::ComputeFileChecksum(path); }, bareZlib);
}
BENCHMARK(FileChecksum)->Iterations(15);

void ManySmallFiles(benchmark::State& state) {
    constexpr int count = 200;
    World world;
    std::map<std::string, std::string> content = {{"pack.json", R"({"files": ["Raw/"]})"}};
    for (int i = 0; i < count; ++i) content[fmt::format("update/resources/Raw/{}.txt", i)] = std::to_string(i);
    world.PackAndRestart(content);
    TestServer server(world.sandbox.Path("patch"));
    // The server needs the packed folder, and its settings exist only once it runs, hence this
    // second restart.
    world.Restart(server.Settings());

    for (auto _ : state) world.Await(XUpdater::DoUpdate({}));
    std::map<int, int> connections;
    // Groups the requests by connection, so the size of the map is the number of connections used.
    for (const TestServer::Request& request : server.TakeRequests()) ++connections[request.connection];
    const std::string shape = fmt::format("{} connection, {{:.2f}} frames a file", connections.size());
    // 400 frames for the 200 files would give 2.00, the target.
    Figure(state, shape, static_cast<double>(Clock::FrameCount()) / count, 2);
    // The server is declared after the world and so goes first. Stopping the engine here keeps it
    // from running on without its server.
    world.StopEngine();
}
BENCHMARK(ManySmallFiles)->Iterations(1);

}  // namespace
}  // namespace ringside
