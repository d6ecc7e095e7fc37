/*
 * Runs the updater against a local TLS server whose answers a test can spoil, delay or cut. Most
 * tests set a meddler, call Update, check stages, log and stored version, and end with
 * ExpectRecovery, which restarts with a sound server and demands a finished update. ExpectRecovery
 * also demands that no unexpected error is left, so a test that provokes errors takes them with
 * UnexpectedErrors first. Some tests start the real program as a process in order to kill or
 * signal it. The dialog tests boot the sample game instead and press its buttons.
 */
#include <csignal>

#include "resources/UpdateFixture.h"

namespace ringside::update_testing {
namespace {

TEST_F(UpdateTest, FetchesWhatChangedOverOneConnectionAndThenOnlyTheVersion) {
    Update(server.Settings());
    using enum Stage;
    EXPECT_THAT(stages, testing::ElementsAre(LocalVersion, FetchVersion, FetchFat, DownloadRes, Finish));
    // The log splits off the last two digits: 490001 is 4900 and 1. The short version further down
    // divides by 10000 instead and gives 49.1.
    EXPECT_TRUE(Logged("VesrionCompare: cur(4900.0) new(4900.1)"));
    std::multiset<int> connections;
    for (const Request& request : server.TakeRequests()) connections.insert(request.connection);
    // The five are the version document, the sheet and the three changed entries: bundle, script
    // and loose file. A reconnect in between would lower the count for the first connection.
    EXPECT_EQ(connections.count(*connections.begin()), 5u);

    ExpectRecovery();
    // The version is already current, so the second update stops after asking for it.
    EXPECT_EQ(server.TakeRequests().size(), 1u);
    EXPECT_EQ(XGameConfig::Instance().version.GetShortVersion(), "49.1");
    EXPECT_THAT(Files::List(sandbox.Path("data")), testing::Not(testing::Contains(testing::EndsWith(".temp"))));
}

TEST_F(UpdateTest, AnotherPackagesDownloadsAreDroppedAndNothingIsInstalledBackwards) {
    Update(server.Settings());
    // 48.9 stands for 480009, which is below the package's 490000 but above the 480007 stored in
    // the second case.
    server.Meddle(At("GameVersionInfo", Body(R"({"MainVersion": 48, "SubVersion": 9})")));
    // 490003 has the package's main version 49 and is newer than the offer, so it stays along with
    // its sheet. 480007 belongs to main version 48, so its downloads go and the version returns to
    // 490000. That case comes last because it removes the sheet that the first one needs.
    for (const auto& [stored, after] : {std::pair{490003, 490003}, {480007, builtInVersion}}) {
        sandbox.Write("data/local/keyvalues", fmt::format(R"({{"Version": {}}})", stored));
        Update(server.Settings());
        EXPECT_EQ(StoredVersion(), after);
        EXPECT_EQ(XProcessPack::CheckSheetOut(), stored == after);
    }
}

TEST_F(UpdateTest, NoFaultOfTheServerAdvancesTheVersionOrSpoilsTheNextStart) {
    const auto status = [](int code) { return [=](Reply& reply) { reply.status = code; }; };
    const auto deliver = [](Reply::Delivery how) { return [=](Reply& reply) { reply.delivery = how; }; };
    // One changed bit a third of the way in keeps the size right, so it takes the checksum to
    // notice it.
    const auto flip = [](Reply& reply) { reply.body[reply.body.size() / 3] ^= 1; };
    // A redirect from https to plain http, which must be refused rather than followed.
    const auto toPlain = [](Reply& reply) { reply = {302, "", {{"Location", "http://127.0.0.1:1/x"}}}; };

    // Each fault is paired with a text that the log must then hold. SubVersion 10000 is out of
    // range because 49 * 10000 + 10000 is 500000, the number of version 50.0. The name
    // "../escaped" would leave the data folder. The sizes 4294967295 and 1 add up to 4294967296
    // bytes, or 4194304 KB, a sum that would be 0 in 32 bits.
    const std::pair<TestServer::Meddler, const char*> faults[] = {
        {At("GameVersionInfo", status(404)), "status 404"},
        {At("GameVersionInfo", Body("<html>")), "Updater.CheckUpdate failed. <html>"},
        {At("GameVersionInfo", Body(R"({"MainVersion": 49, "SubVersion": 10000})")), "Updater.CheckUpdate failed."},
        {At("GameVersionInfo", Body(R"({"MainVersion": 49, "SubVersion": 1, "ResRoot": "file:///"})")),
         "UpdaterResource: fetch FAT failed. Protocol"},
        {At("xresourcesheet", deliver(Reply::Delivery::Cut)), "UpdaterResource: fetch FAT failed."},
        {At("xresourcesheet", Body("")), "decode remote fat failed."},
        {At("xresourcesheet", Body(WriteZip({{"sheet", "{}"}}))), "Updater.decodeRemoteFat checksum mismatching!"},
        {PlainSheet(R"({"files": [{"name": "../escaped"}]})"), "parse fat failed."},
        {PlainSheet(R"({"files": [{"name": "a"}], "packs": [{"name": "a"}]})"), "parse fat failed."},
        {PlainSheet(R"({"packs": [{"name": "props.bundle", "size": 100000, "compressType": 9}]})"),
         "compressionType error ."},
        {PlainSheet(R"({"files": [{"name": "a", "size": 4294967295}, {"name": "b", "size": 1}]})"), "total(4194304KB)"},
        {At("props.bundle", status(500)), "props.bundle download failed, reason : the server answered"},
        {At("props.bundle", toPlain), "props.bundle download failed, reason : Protocol"},
        {At("props.bundle", flip), "props.bundle checksum error"},
        {At("props.bundle", Body("")), "props.bundle checksum error"},
        {At("raw/", deliver(Reply::Delivery::Cut)), "download failed"},
        {At("raw/", Body(WriteZip({}))), "checksum error"},
        {At("raw/", Body("no archive")), "UpdateResource Zip Exception : "},
    };
    for (const auto& [meddler, message] : faults) {
        SCOPED_TRACE(message);
        // Clears what the previous round's recovery installed, the stored version included, so
        // that there is an update to do again.
        ForgetDownloads();
        server.Meddle(meddler);
        Update(server.Settings());
        EXPECT_TRUE(Logged(message));
        // Takes the errors that the fault caused, since ExpectRecovery accepts none.
        UnexpectedErrors();
        EXPECT_EQ(stages.back(), Stage::Finish);
        EXPECT_EQ(StoredVersion(), builtInVersion);
        ExpectRecovery();
    }
}

TEST_F(UpdateTest, OnlyAValidCertificateIsTrusted) {
    TestServer expired(sandbox.Path("patch"), {.days = -1});
    TestServer elsewhere(sandbox.Path("patch"), {.names = "DNS:elsewhere.example"});
    // These settings name the server but not its root certificate, so its otherwise valid
    // certificate has no known issuer.
    const std::string untrusted = fmt::format(R"({{"patchRoot": "{}"}})", server.Url());
    for (const std::string& settings : {untrusted, expired.Settings(), elsewhere.Settings()}) {
        Update(settings);
        EXPECT_TRUE(Logged("certificate"));
        using enum Stage;
        EXPECT_THAT(stages, testing::ElementsAre(LocalVersion, FetchVersion, LagNet, Finish));
    }
    // The handshake fails before a request is sent, so the servers see no path at all.
    EXPECT_TRUE(server.TakeRequests().empty() && expired.TakeRequests().empty() && elsewhere.TakeRequests().empty());
}

TEST_F(UpdateTest, AFullOrUnwritableDiskEndsTheUpdateButNotTheBoot) {
    Files::MakeFolders(sandbox.Path("data/raw"));
    // Writes to /dev/full fail with "no space left", so the link makes the unpacking meet a full
    // disk. The link must bear the very name that the unpacking opens, and its folder has to exist
    // first.
    ASSERT_EQ(symlink("/dev/full", sandbox.Path("data/raw/a 中%.txt.temp.temp").c_str()), 0);
    Update(server.Settings());
    EXPECT_THAT(stages, testing::Contains(Stage::DiskFull));
    EXPECT_TRUE(Logged("UpdateResource Zip Exception : "));
    EXPECT_EQ(StoredVersion(), builtInVersion);
    ExpectRecovery();

    ForgetDownloads();
    // With a plain file where the folder belongs, each path below it fails, yet the update still
    // has to reach Finish so that the game can start.
    sandbox.Write("data", "a file in the folder's place");
    Update(server.Settings());
    EXPECT_EQ(stages.back(), Stage::Finish);
    EXPECT_THAT(UnexpectedErrors(), testing::HasSubstr("Not a directory"));
    ForgetDownloads();
    ExpectRecovery();
}

TEST_F(UpdateTest, AKillAtAnyMomentLeavesAnUpdateThatTheNextStartFinishes) {
    // A whole update makes five requests. Killing after each of them, at three delays, gives 15
    // different moments.
    for (int requests = 1; requests <= 5; ++requests) {
        for (const int microseconds : {0, 12000, 35000}) {
            ForgetDownloads();
            // Atomic because the server counts while this thread reads. The meddler refers to this
            // variable until ExpectRecovery replaces it, which happens before the variable's scope
            // ends.
            std::atomic<int> seen = 0;
            server.Meddle([&](const Request&, Reply&) { ++seen; });
            {
                // The inner block ends the client before ExpectRecovery works on the same data
                // folder.
                const Process client = StartProgram();
                // Waits for the given request, but no less than 60 s (600000 times 100 µs) before
                // giving up, so a client that never gets there cannot hang the test.
                for (int patience = 600000; seen < requests && patience > 0; --patience) usleep(100);
                usleep(microseconds);
            }
            ExpectRecovery();
        }
    }
    Process client = StartProgram();
    // The patched script prints "new" and quits with 0, while the built-in one prints "old" and
    // quits with 7.
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_EQ(client.Output(), "new\n");
}

TEST_F(UpdateTest, ASignalInMidTransferQuitsCleanly) {
    server.Meddle(At("props.bundle", [](Reply& reply) { reply.delivery = Reply::Delivery::Stalled; }));
    Process client = StartProgram();
    // The signal must not come before the transfer has begun, so the test waits for its log line.
    // The server then stalls, which keeps the transfer open.
    ASSERT_TRUE(client.WaitFor("props.bundle start download"));
    client.Signal(SIGTERM);
    // Exit code 0 means that the program shut itself down rather than dying from the signal. The
    // empty output shows that main.lua never ran.
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_EQ(client.Output(), "");
    ExpectRecovery();
}

TEST_F(UpdateTest, TheDownloaderThrottlesItsProgressAndGivesUpOnASilentServer) {
    // One second of silence is enough here, which keeps the stalled case short.
    Restart(server.Settings(R"("stallSeconds": 1)"));
    std::vector<int> percents;
    XDownloader downloader([&](int percent) { percents.push_back(percent); });
    const auto download = [&](Reply reply) {
        server.Meddle([=](const Request&, Reply& given) { given = reply; });
        downloader.Download(server.Url(), sandbox.Path("file"));
        EXPECT_TRUE(StepUntil([&] { return !downloader.Downloading(); }, 3000));
        return downloader.Finish();
    };

    EXPECT_FALSE(download({200, "ab", {}, Reply::Delivery::Stalled}));
    EXPECT_THAT(downloader.ExceptionError().value(), testing::HasSubstr("too slow"));
    // Drops what the failed download reported and sets the 0 from which the first step is
    // measured.
    percents = {0};
    EXPECT_TRUE(download({200, std::string(8 << 20, 'x')}));
    EXPECT_EQ(downloader.Progress(), 100);
    // Not necessarily 100: a last step smaller than notifyDelta is not reported, although Progress
    // does reach 100.
    EXPECT_GT(percents.back(), 90);
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i] - percents[i - 1], downloader.notifyDelta);
}

TEST_F(UpdateTest, ASlowServerHoldsTheBootNoLongerThanItsBound) {
    // With the product's stall time of 30 s the bound is 100 s; here a tenth of both.
    const std::string settings = server.Settings(R"("stallSeconds": 3)");
    constexpr double bound = 10;
    const auto trickle = [](Reply& reply) { reply.delivery = Reply::Delivery::Trickle; };
    // Leaves the version document and the sheet at full speed, so that the update gets as far as
    // its entries.
    const auto everyEntry = [=](const Request& request, Reply& reply) {
        const bool isEntry = request.path.find("GameVersionInfo") == std::string::npos &&
                             request.path.find("xresourcesheet") == std::string::npos;
        if (isEntry) trickle(reply);
    };
    // Some bytes keep arriving, so waiting for complete silence would not end these transfers. In
    // the second case all three entries are slow: two tries of 3 s for each would take 18 s, so
    // the bound must hold for the update as a whole.
    const std::pair<TestServer::Meddler, const char*> cases[] = {
        {At("xresourcesheet", trickle), "UpdaterResource: fetch FAT failed. Operation too slow"},
        {everyEntry, "download failed, reason : Operation too slow"},
    };
    for (const auto& [meddler, failure] : cases) {
        SCOPED_TRACE(failure);
        ForgetDownloads();
        server.Meddle(meddler);
        const auto start = std::chrono::steady_clock::now();
        Update(settings);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), bound);
        EXPECT_TRUE(Logged(failure));
        UnexpectedErrors();
        EXPECT_EQ(stages.back(), Stage::Finish);
        EXPECT_EQ(StoredVersion(), builtInVersion);
        ExpectRecovery();
    }
}

TEST_F(UpdateTest, AFileThatPacksAThousandToOneInstallsAndNoLieAboutItsSizeHelps) {
    const std::string rows(16 << 20, '\0');
    const std::string archive = WriteZip({{"rows", rows}});
    // The archive must stay under 33555 bytes for 16777216 bytes of zeros, or the test would not
    // show the ratio it is about.
    ASSERT_LT(archive.size() * 1000, rows.size() * 2);
    // A ZIP states the unpacked size again in its central directory, which keeps the true value,
    // so the two now disagree. The length 4 is given because the new bytes contain zeros, at which
    // a plain C string would end.
    std::string lying = archive;
    // The size that the entry declares in front of its data, made a megabyte smaller: 15 MiB, little-endian.
    lying.replace(22, 4, std::string("\0\0\xf0\0", 4));
    const auto serve = [&](const std::string& body) {
        // The checksum is that of the unpacked rows, while the size is that of the archive as
        // transferred. It is computed once, in the capture, rather than for each request. The body
        // is copied too, since the meddler outlives this call.
        return [=, checksum = Digest::Crc32(rows)](const Request& request, Reply& reply) {
            PlainSheet(
                fmt::format(R"({{"files": [{{"name": "rows", "checksum": {}, "size": {}, "compressType": 1}}]}})",
                            checksum, body.size()))(request, reply);
            At("rows", Body(body))(request, reply);
        };
    };
    server.Meddle(serve(lying));
    Update(server.Settings());
    EXPECT_TRUE(Logged("UpdateResource Zip Exception : rows unpacks to more than"));
    EXPECT_THAT(stages, testing::Contains(Stage::Unknow));
    EXPECT_FALSE(Files::Exists(sandbox.Path("data/rows")));
    // Emptied here so that the check after the second update sees that update's errors alone.
    UnexpectedErrors();

    // The honest archive packs just as tightly and must install, so the refusal above cannot rest
    // on the ratio.
    server.Meddle(serve(archive));
    Update(server.Settings());
    EXPECT_EQ(UnexpectedErrors(), "");
    EXPECT_EQ(Files::Read(sandbox.Path("data/rows")), rows);
    EXPECT_EQ(StoredVersion(), patchVersion);
}

TEST_F(UpdateTest, OfAnArchiveOfTwoFilesTheLastIsTheOneInstalled) {
    const std::string archive = WriteZip({{"1", "first"}, {"2", "second"}});
    // The sheet's checksum names the content that is wanted. "second" matches the last entry and
    // is installed. "first" is in the archive too, but the last entry is the one compared, so the
    // checksums differ.
    for (const auto& [wanted, installed] : {std::pair{"second", true}, {"first", false}}) {
        SCOPED_TRACE(wanted);
        ForgetDownloads();
        server.Meddle([&, checksum = Digest::Crc32(wanted)](const Request& request, Reply& reply) {
            PlainSheet(fmt::format(R"({{"files": [{{"name": "two", "checksum": {}, "size": {}, "compressType": 1}}]}})",
                                   checksum, archive.size()))(request, reply);
            At("two", Body(archive))(request, reply);
        });
        Update(server.Settings());
        EXPECT_EQ(Files::Exists(sandbox.Path("data/two")), installed);
        if (installed) EXPECT_EQ(Files::Read(sandbox.Path("data/two")), "second");
        // The message gives the wanted checksum before the one found, and must be absent when the
        // file was installed.
        EXPECT_EQ(Logged(fmt::format("two checksum error {} : {}", Digest::Crc32("first"), Digest::Crc32("second"))),
                  !installed);
        UnexpectedErrors();
    }
}

TEST_F(UpdateTest, NothingFromTheServerGrowsPastItsBoundOnDisk) {
    const auto endless = [](Reply& reply) { reply.delivery = Reply::Delivery::Endless; };
    // Zeros pack to a thousandth of their size.
    const std::string bomb = WriteZip({{"a", std::string(64 << 20, '\0')}});
    // Unlike the document of PlainSheet, this one carries a checksum for the sheet, so the sheet
    // is taken as an archive. The bomb does not match the checksum 1.
    const std::string zippedSheet = R"({"MainVersion": 49, "SubVersion": 1, "FatChecksumGroup": {"android": 1}})";
    const auto bombSheet = [&](const Request& request, Reply& reply) {
        At("GameVersionInfo", Body(zippedSheet))(request, reply);
        At("xresourcesheet", Body(bomb))(request, reply);
    };

    // The sheet's bound of 4194304 bytes is 4 MiB. The plain "bomb" entry has its true packed size
    // and no checksum, so its size gives no reason to refuse it before the transfer.
    const std::pair<TestServer::Meddler, const char*> cases[] = {
        {At("raw/", endless), "download failed, reason : the answer is larger than"},
        {At("xresourcesheet", endless), "fetch FAT failed. the answer is larger than 4194304 bytes"},
        {[&](const Request& request, Reply& reply) {
             PlainSheet(fmt::format(R"({{"files": [{{"name": "bomb", "size": {}, "compressType": 1}}]}})",
                                    bomb.size()))(request, reply);
             At("bomb", Body(bomb))(request, reply);
         },
         "bomb checksum error"},
        {bombSheet, "Updater.decodeRemoteFat checksum mismatching!"},
    };
    for (const auto& [meddler, message] : cases) {
        SCOPED_TRACE(message);
        ForgetDownloads();
        server.Meddle(meddler);
        Restart(server.Settings());
        // Arming starts the count of bytes written below the data folder, so the count has to be
        // read before Disarm.
        FileFaults::Arm(sandbox.Path("data"));
        Update(server.Settings());
        // 8 MiB leaves room for a sheet at its 4 MiB bound but lies far below the 64 MiB that the
        // bomb unpacks to.
        EXPECT_LT(FileFaults::BytesWritten(), 8u << 20);
        FileFaults::Disarm();
        EXPECT_TRUE(Logged(message));
        UnexpectedErrors();
        ExpectRecovery();
    }
}

TEST_F(UpdateTest, AtStartADownloadThatIsNotWholeIsFetchedAgain) {
    Update(server.Settings());
    EXPECT_EQ(CountLogged("download done."), 3);
    EXPECT_TRUE(Files::Exists(sandbox.Path("data/fat.tmp")));
    // The engine must be down before its files are changed, so that the damage is what the next
    // start finds.
    StopEngine();
    sandbox.Write("data/props.bundle", "not the bundle");
    Files::Remove(sandbox.Path("data/raw/a 中%.txt"));
    sandbox.Write("data/raw/a 中%.txt.temp", "what a kill left");
    // Lists the leftover by name, one to a line. The clean-up goes by this list and not by the
    // ending, which is why save.temp below survives.
    sandbox.Write("data/xprocesspack/scratch", "raw/a 中%.txt.temp\n");
    // The game's own.
    sandbox.Write("data/save.temp", "kept");

    // With the server refusing, nothing new is downloaded that could hide what the start itself
    // removed.
    server.Meddle(At("", [](Reply& reply) { reply.status = 503; }));
    Update(server.Settings());
    EXPECT_TRUE(Logged("props.bundle is not whole") && Logged("raw/a 中%.txt is not whole"));
    EXPECT_TRUE(Logged("status 503"));
    // With two of its entries gone the patch no longer counts as installed, so the version falls
    // back and the next start compares again.
    EXPECT_EQ(StoredVersion(), builtInVersion);
    EXPECT_FALSE(Sheet::Instance().GetPack("props.bundle"));
    EXPECT_FALSE(Files::Exists(sandbox.Path("data/raw/a 中%.txt.temp")) || Files::Exists(sandbox.Path("data/fat.tmp")));
    EXPECT_EQ(Files::Read(sandbox.Path("data/save.temp")), "kept");
    // ExpectRecovery would report this file as unlisted.
    Files::Remove(sandbox.Path("data/save.temp"));

    ExpectRecovery();
    // The script was still whole, so just the bundle and the loose file are fetched again.
    EXPECT_EQ(CountLogged("download done."), 2);
}

TEST_F(UpdateTest, TheBarCountsEveryTransferThatEndedAndNoScene) {
    // Shared, because the meddler is copied and its copies must count together. Only the first
    // request for the bundle fails, and the retry succeeds.
    const auto failures = std::make_shared<std::atomic<int>>(0);
    server.Meddle(At("props.bundle", [=](Reply& reply) {
        if ((*failures)++ == 0) reply.status = 500;
    }));
    Update(server.Settings());
    EXPECT_TRUE(Logged("props.bundle download failed"));
    UnexpectedErrors();
    // The failed transfer and its retry must not make the bar run backwards.
    EXPECT_TRUE(std::ranges::is_sorted(downloadProgress)) << testing::PrintToString(downloadProgress);

    ForgetDownloads();
    server.Meddle(PlainSheet(R"({"scenes": [{"name": "s", "size": 100}]})"));
    Update(server.Settings());
    // The scene's 100 bytes bring no transfer, so no value between 0 and 1 is reported.
    EXPECT_THAT(downloadProgress, testing::ElementsAre(0, 0, 1));
}

/// The sample's own boot, with its dialogs.
class UpdateDialogTest : public EngineTest {
protected:
    // The meddler is set before the client starts, because the boot asks for the version on its
    // own.
    void Boot(TestServer::Meddler meddler, std::string_view settings = "") {
        server.Meddle(std::move(meddler));
        Restart(server.Settings(settings), Built("package"));
        StartClient();
    }

    std::string AwaitDialog() {
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(SceneObject::Find("UIPreBreakingWindow")); }));
        Step(10);
        // The game must not have started behind the dialog.
        EXPECT_FALSE(XApp::GetRuntime());
        return ComponentAt<UiText>("Mask/Content").GetText();
    }

    // Takes the name of the button's object as it is spelled there, such as "Cancle".
    void Press(std::string_view button) { Finger(*this).Click(fmt::format("ButtonContainer/{}", button)); }

    void ExpectTheGameToStartUpdated() {
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(XApp::GetRuntime()); }));
        EXPECT_EQ(ComponentAt<UiText>("XBootstrap/Version").GetText(), "49.1r");
        EXPECT_FALSE(SceneObject::Find("UIPreBreakingWindow"));
    }

    TestServer server{Built("patch")};
};

TEST_F(UpdateDialogTest, WithoutANetworkTheButtonBootsAfresh) {
    Boot(At("", [](Reply& reply) { reply.status = 503; }));
    EXPECT_EQ(AwaitDialog(), "网络连接错误,请重新检查网络(Connect Error)");
    EXPECT_TRUE(Logged("status 503"));
    // The server has to answer again before the press, because Confirm starts the next boot.
    server.Meddle({});
    Press("Confirm");
    ExpectTheGameToStartUpdated();
}

TEST_F(UpdateDialogTest, ANewPackageLeadsToTheStoreOrOut) {
    // Main version 50 is above the package's 49, so the dialog offers a new package at ApkUrl
    // instead of a patch.
    Boot(At("GameVersionInfo", Body(R"({"MainVersion": 50, "ApkUrl": "https://localhost/app"})")));
    EXPECT_EQ(AwaitDialog(), "发现新版本, 是否更新?");
    Press("Confirm");
    EXPECT_THAT(UrlOpener::GetOpened(), testing::ElementsAre("https://localhost/app"));
    // Confirm opened the address but left the dialog up, so the other button can still be pressed.
    Press("Cancle");
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(UpdateDialogTest, AMeteredNetworkAsksFromThreeMegabytesOn) {
    // The size sits on a scene, which counts towards the total shown to the player but needs no
    // file from the server.
    const auto sized = [](int bytes) {
        return PlainSheet(fmt::format(R"({{"scenes": [{{"name": "s", "size": {}}}]}})", bytes));
    };
    const char* metered = R"("device": {"network": "Carrier"})";
    Boot(sized(3 << 20), metered);
    EXPECT_EQ(AwaitDialog(), "发现新版本， 更新包大小 3MB, 是否更新?");
    Press("Cancle");
    EXPECT_TRUE(Application::IsQuitting());

    Boot(sized(3 << 20), metered);
    AwaitDialog();
    Press("Confirm");
    ExpectTheGameToStartUpdated();

    StopEngine();
    // The confirmed update is installed by now, and without this there would be nothing left to
    // ask about. The engine is stopped first so that it does not use the folder while it goes.
    Files::RemoveTree(sandbox.Path("data"));
    // 3145727 bytes, one less than 3 MiB, so no dialog appears and the game starts by itself.
    Boot(sized((3 << 20) - 1), metered);
    ExpectTheGameToStartUpdated();
}

TEST_F(UpdateDialogTest, AnEntryThatKeepsFailingIsTriedAgainWhenThePlayerSaysSo) {
    Boot(At("bytecode/", [](Reply& reply) { reply.status = 404; }));
    // Three tries fail before the first dialog, and two more after the first Confirm. The server
    // recovers just before the second Confirm, so that round succeeds.
    for (const int tries : {3, 2}) {
        EXPECT_EQ(AwaitDialog(), "Download Failed");
        EXPECT_EQ(CountLogged("download failed"), tries);
        if (tries == 2) server.Meddle({});
        Press("Confirm");
    }
    ExpectTheGameToStartUpdated();
}

TEST_F(UpdateDialogTest, ThePlayerIsAskedSoonHoweverManyEntriesAreSlow) {
    const auto start = std::chrono::steady_clock::now();
    Boot(
        [](const Request& request, Reply& reply) {
            const bool isEntry = request.path.find("GameVersionInfo") == std::string::npos &&
                                 request.path.find("xresourcesheet") == std::string::npos;
            if (isEntry) reply.delivery = Reply::Delivery::Trickle;
        },
        R"("stallSeconds": 3)");
    EXPECT_EQ(AwaitDialog(), "Download Failed");
    // The product, with its stall time of 30 s, asks within 100 s; here a tenth of both.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10);
    // A single slow entry is enough to stop and ask; the others are not waited for in turn. The
    // cut-off text matches both "Operation too slow" and "Operation timed out".
    EXPECT_EQ(CountLogged("download failed, reason : Operation t"), 1);
    UnexpectedErrors();
}

TEST_F(UpdateDialogTest, TheReviewQueryReadsItsFlag) {
    Boot({});
    for (const char* body : {R"({"iReview": 1})", "nonsense"}) {
        // The path carries 490000, the package's version, and not the patch's 490001.
        server.Meddle(At("/iOS/490000/version.txt", Body(body)));
        Await(XApp::GetSingleton()->CheckReview());
        // Holds after the unreadable answer as well, which follows one that had set the flag: a
        // failed query does not clear it.
        EXPECT_TRUE(XApp::GetSingleton()->isReivew);
    }
    EXPECT_TRUE(Logged("Updater.CheckReview failed. nonsense"));
}

}  // namespace
}  // namespace ringside::update_testing
