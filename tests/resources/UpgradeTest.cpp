/*
 * Runs updates while operations on the data folder's files go wrong, then checks that a later
 * start recovers. A sweep first counts the file operations of an undisturbed update, then repeats
 * that update from the same state once for each operation, with the fault at that one. Separate
 * tests cover a read-only folder and a disk that fills at the sheet. The last test injects no
 * fault: it runs the built program under strace and checks the order of its flushes, new folders
 * and renames.
 */
#include <filesystem>
#include <regex>

#include "resources/UpdateFixture.h"

namespace ringside::update_testing {
namespace {

/// An upgrade: the patch 49.2 replaces each file that 49.1 installed.
class UpgradeTest : public UpdateTest {
protected:
    // The first Update has to come before Pack, or it would find 49.2 and never install 49.1. The
    // copy is taken with the engine stopped. The data folder stays at 49.1 too, so a test can
    // upgrade straight away.
    UpgradeTest() {
        Update(server.Settings());
        StopEngine();
        for (const auto& [name, bytes] : Content("newer")) sandbox.Write(Files::Join("content", name), bytes);
        Pack({sandbox.Path("content"), sandbox.Path("package"), sandbox.Path("patch"), patchVersion + 1});
        publishedVersion = patchVersion + 1;
        published = "newer";
        std::filesystem::copy(sandbox.Path("data"), sandbox.Path("installed"),
                              std::filesystem::copy_options::recursive);
    }

    /// Back to 49.1 as it was installed.
    void Reinstall(std::string_view copy = "installed") {
        // The copy below has no overwrite option and throws on a file that already exists, so the
        // old downloads must be gone by then.
        StopEngine();
        ForgetDownloads();
        std::filesystem::copy(sandbox.Path(copy), sandbox.Path("data"), std::filesystem::copy_options::recursive);
    }

    /// A start that must clean up: 49.2 is installed, as the server offers, but a kill left a scratch file, and a
    /// listed download has gone. Only the repair can bring it back.
    void Damage() {
        // The upgrade runs only once and its result is kept aside undamaged; later calls copy it,
        // which spares a sweep one update per operation.
        if (!Files::IsFolder(sandbox.Path("upgraded"))) {
            Reinstall();
            Update(server.Settings());
            StopEngine();
            std::filesystem::copy(sandbox.Path("data"), sandbox.Path("upgraded"),
                                  std::filesystem::copy_options::recursive);
        }
        Reinstall("upgraded");
        sandbox.Write("data/xprocesspack/scratch", "props.bundle.temp\n");
        sandbox.Write("data/props.bundle.temp", "what a kill left");
        Files::Remove(sandbox.Path("data/raw/a 中%.txt"));
    }

    /// Meets a start from the state that `prepare` makes with `action` at each of its file operations in turn.
    void Sweep(FileFaults::Action action, std::string_view what, const std::function<void()>& prepare) {
        const std::string data = sandbox.Path("data");
        // This run has no fault: Arm gets just the folder, and Count then gives the number of
        // operations. Arming inside Update's callback leaves out the file work that `prepare` does
        // itself.
        prepare();
        Update(server.Settings(), [&] { FileFaults::Arm(data); });
        const int operations = FileFaults::Count();
        // With no operations the loop would check nothing and pass. A failed ASSERT leaves this
        // function only, so SweepAll still goes on to its next sweep.
        ASSERT_GT(operations, 20);
        int sound = 0;
        for (int at = 1; at <= operations; ++at) {
            SCOPED_TRACE(fmt::format("{} at operation {}", what, at));
            // Failed checks add parts to the test's result and passed ones do not, so an unchanged
            // total means a sound round. If one round of 40 fails, the summary says 39.
            const int failures = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            StopEngine();
            prepare();
            Update(server.Settings(), [&] { FileFaults::Arm(data, at, action); });
            UnexpectedErrors();
            ExpectRecovery();
            sound += testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures;
        }
        fmt::print("{} at each of {} file operations: {} ended sound\n", what, operations, sound);
    }

    void SweepAll(FileFaults::Action action, std::string_view what) {
        const auto firstInstall = [&] {
            StopEngine();
            ForgetDownloads();
        };
        Sweep(action, fmt::format("{}, first install,", what), firstInstall);
        Sweep(action, fmt::format("{}, upgrade,", what), [&] { Reinstall(); });
        // Stays set from here on, so the sweep over the damaged state has to come last.
        isDamaged = true;
        Sweep(action, fmt::format("{}, start that cleans up,", what), [&] { Damage(); });
    }
};

TEST_F(UpgradeTest, AKillAtAnyFileOperationLeavesEveryListedFileWhole) {
    SweepAll(FileFaults::Action::Kill, "a kill");
}

TEST_F(UpgradeTest, AnIOErrorAtAnyFileOperationLeavesEveryListedFileWhole) {
    SweepAll(FileFaults::Action::Fail, "an I/O error");
}

TEST_F(UpgradeTest, ADiskThatFillsAtAnyFileOperationLeavesEveryListedFileWhole) {
    SweepAll(FileFaults::Action::FillDisk, "a full disk");
}

TEST_F(UpgradeTest, AReadOnlyDataFolderEndsTheUpdateAndTheGameStartsOnWhatItHas) {
    for (const std::string checksum : {"", R"(, "FatChecksumGroup": {"android": 1})"}) {
        SCOPED_TRACE(checksum);
        Reinstall();
        if (checksum.empty()) server.Meddle(At("GameVersionInfo", Body(R"({"MainVersion": 49, "SubVersion": 2})")));
        Update(server.Settings(), [&] { FileFaults::Arm(sandbox.Path("data"), 1, FileFaults::Action::ReadOnly); });
        // The update must still reach its last stage, and refused writes must not be reported as a
        // full disk.
        EXPECT_EQ(stages.back(), Stage::Finish);
        EXPECT_THAT(stages, testing::Not(testing::Contains(Stage::DiskFull)));
        EXPECT_FALSE(isWritable);
        UnexpectedErrors();
        server.Meddle({});
        ExpectRecovery();
        EXPECT_TRUE(isWritable);
    }
}

TEST_F(UpgradeTest, AFullDiskAtTheSheetsRewriteIsReportedAndTheNextStartFinishes) {
    // Nothing else is written in the sheet's folder.
    Update(server.Settings(),
           [&] { FileFaults::Arm(sandbox.Path("data/xprocesspack"), 1, FileFaults::Action::FillDisk); });
    using enum Stage;
    EXPECT_THAT(stages, testing::ElementsAre(LocalVersion, FetchVersion, FetchFat, DownloadRes, DiskFull, Finish));
    EXPECT_TRUE(Logged("props.bundle install failed, reason : cannot write"));
    EXPECT_FALSE(Logged("Zip Exception"));
    UnexpectedErrors();
    ExpectRecovery();
}

/// What one run of a program did to the files, read from its system calls: flushes, new folders and renames in order.
class FileCalls {
public:
    struct Call {
        enum Kind { Flush, Create, Rename } kind;
        std::string path;
        /// For a rename, where it went.
        std::string target;
    };

    /// Runs the built `program` under strace.
    FileCalls(Sandbox& files, std::string_view program, std::vector<std::string> arguments) {
        const std::string trace = files.Path("trace");
        // The leak sanitizer cannot work under a tracer.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = fmt::format("ASAN_OPTIONS={}{}detect_leaks=0", sanitizer ? sanitizer : "",
                                                sanitizer && *sanitizer ? ":" : "");
        // strace's own options must precede the program, as whatever follows its name is passed to
        // it. -f follows threads, and -s 4096 keeps paths from being cut at strace's default of 32
        // characters.
        arguments.insert(arguments.begin(),
                         {"-f", "-qq", "-s", "4096", "-o", trace, "-E", options, "-e",
                          "trace=open,openat,close,fsync,mkdir,mkdirat,rename,renameat,renameat2", Built(program)});
        Process traced("/usr/bin/strace", std::move(arguments));
        EXPECT_EQ(traced.Wait(), 0) << traced.Errors();
        Read(Files::Read(trace));
    }

    std::vector<Call> calls;

private:
    /// strace's quoting of a path.
    static std::string Unquote(std::string_view quoted) {
        // The code reads the character after a backslash without a check. The patterns in Read
        // guarantee one, as they accept a backslash only together with its follower.
        std::string path;
        for (size_t at = 0; at < quoted.size(); ++at) {
            if (quoted[at] != '\\') {
                path += quoted[at];
            } else if (std::isdigit(static_cast<unsigned char>(quoted[at + 1]))) {
                // Three octal digits make one byte: \344\270\255 gives E4 B8 AD, which is 中 in
                // UTF-8. Adding 3 moves from the backslash to the last digit, and the loop then
                // steps past it.
                path += static_cast<char>(std::stoi(std::string(quoted.substr(at + 1, 3)), nullptr, 8));
                at += 3;
            } else if (quoted[at + 1] == 'x') {
                path += static_cast<char>(std::stoi(std::string(quoted.substr(at + 2, 2)), nullptr, 16));
                at += 3;
            } else {
                path += quoted[++at];
            }
        }
        return path;
    }

    void Read(const std::string& trace) {
        // The patterns accept only calls that succeeded. A mkdir that returns -1 because the
        // folder exists is therefore not taken for a new folder.
        static const std::regex line(R"re(^(\d+) +(.*)$)re");
        static const std::regex open(R"re(^open(?:at)?\((?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)".*\)\s+= (\d+))re");
        static const std::regex close(R"re(^close\((\d+)\)\s+= 0)re");
        static const std::regex flush(R"re(^fsync\((\d+)\)\s+= 0)re");
        static const std::regex create(R"re(^mkdir(?:at)?\((?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)".*\)\s+= 0)re");
        static const std::regex rename(
            R"re(^rename(?:at2?)?\((?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)", (?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)".*\)\s+= 0)re");
        // A call that another thread interrupted is written in two halves.
        std::map<std::string, std::string> unfinished;
        // Maps a descriptor to its path, since fsync names only the number. Threads share
        // descriptors, so one table serves them all; close removes the entry because the number
        // can be used again.
        std::map<int, std::string> open_;
        for (const std::string& text : Text::Split(trace, "\n")) {
            std::smatch parts;
            if (!std::regex_match(text, parts, line)) continue;
            const std::string id = parts[1];
            std::string call = parts[2];
            if (call.ends_with(" <unfinished ...>")) {
                // The 17 characters of the marker are cut off here, and the text up to "resumed>"
                // (8 characters) below: "fsync(7" and ") = 0" join to "fsync(7) = 0". The call is
                // recorded where it ended, not where it began.
                unfinished[id] = call.substr(0, call.size() - 17);
                continue;
            }
            if (call.starts_with("<... ")) {
                const size_t resumed = call.find("resumed>");
                if (resumed == std::string::npos) continue;
                call = unfinished[id] + call.substr(resumed + 8);
            }
            std::smatch found;
            if (std::regex_search(call, found, open)) {
                open_[std::stoi(found[2])] = Unquote(found[1].str());
            } else if (std::regex_search(call, found, close)) {
                open_.erase(std::stoi(found[1]));
            } else if (std::regex_search(call, found, flush)) {
                calls.push_back({Call::Flush, open_[std::stoi(found[1])]});
            } else if (std::regex_search(call, found, create)) {
                calls.push_back({Call::Create, Unquote(found[1].str())});
            } else if (std::regex_search(call, found, rename)) {
                calls.push_back({Call::Rename, Unquote(found[1].str()), Unquote(found[2].str())});
            }
        }
    }
};

TEST_F(UpdateTest, EachNewFolderAndRenamedFileIsOnTheDiskBeforeTheSheetNamesIt) {
    const std::string data = sandbox.Path("data");
    const FileCalls run(sandbox, "ringside",
                        {"--package", sandbox.Path("package"), "--data", data, "--headless", "--patch-root",
                         server.Url(), "--ca-file", server.RootFile(), "--frames", "300"});
    const std::string sheet = Sheet::ExtPath();
    ASSERT_EQ(Files::Read(sheet).empty(), false);

    // For each call that must be on the disk before the sheet is next replaced, the flush that makes it so.
    const auto isFlushedBefore = [&](size_t from, const std::string& path) {
        for (size_t at = from + 1; at < run.calls.size(); ++at) {
            const FileCalls::Call& call = run.calls[at];
            if (call.kind == FileCalls::Call::Flush && call.path == path) return true;
            if (call.kind == FileCalls::Call::Rename && call.target == sheet) return false;
        }
        return false;
    };
    int folders = 0, downloads = 0;
    for (size_t at = 0; at < run.calls.size(); ++at) {
        const FileCalls::Call& call = run.calls[at];
        if (!call.path.starts_with(data)) continue;
        // A new name is an entry in its parent folder, and on Linux it is sure to survive a crash
        // only once that folder is flushed. A rename makes its entry in the target's folder.
        const std::string parent(Files::FolderOf(call.kind == FileCalls::Call::Rename ? call.target : call.path));
        if (call.kind == FileCalls::Call::Create) {
            ++folders;
            EXPECT_TRUE(isFlushedBefore(at, parent)) << "the new folder " << call.path;
        } else if (call.kind == FileCalls::Call::Rename && call.target != sheet) {
            ++downloads;
            EXPECT_TRUE(isFlushedBefore(at, parent)) << "the rename to " << call.target;
            // The contents must be flushed under the old name before the rename, so only earlier
            // calls count. Finding none yields the end of that range.
            const auto flushed = std::ranges::find_if(
                run.calls.begin(), run.calls.begin() + static_cast<ptrdiff_t>(at), [&](const FileCalls::Call& before) {
                    return before.kind == FileCalls::Call::Flush && before.path == call.path;
                });
            EXPECT_NE(flushed, run.calls.begin() + static_cast<ptrdiff_t>(at)) << "the file " << call.path;
        }
    }
    // The sample's patch makes the folders of its bundle, its script and its raw file.
    EXPECT_GE(folders, 2);
    // Like the bound before it, this stops a trace without any relevant calls from passing
    // unchecked.
    EXPECT_GE(downloads, 3);
}

}  // namespace
}  // namespace ringside::update_testing
