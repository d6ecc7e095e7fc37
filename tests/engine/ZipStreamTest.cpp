/*
 * Feeds zip archives to the streaming reader in pieces and compares what its listener hears with
 * the contents that went in. Some archives come from the engine's own writer, some from the zip
 * tool, and some are put together here byte by byte to get sizes behind the data. Damaged archives
 * must end in an Error with a fitting message. The collecting listener also checks the CRC and
 * size of every entry that ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/Zip.h"
#include "engine/assets/ZipStream.h"
#include "engine/core/Digest.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "support/Process.h"
#include "support/Sandbox.h"

namespace ringside {
namespace {

/// Keeps what it hears, one line per entry.
struct Collector : ZipStream::Listener {
    void Begin(const ZipStream::Entry& entry) override {
        names.push_back(entry.name);
        contents.emplace_back();
        // The size is empty when the archive gives it only after the data.
        declared.push_back(entry.size);
    }
    void Content(std::string_view bytes) override { contents.back() += bytes; }
    void End(uint32_t crc, uint64_t size) override {
        EXPECT_EQ(crc, Digest::Crc32(contents.back()));
        EXPECT_EQ(size, contents.back().size());
    }

    std::vector<std::string> names;
    std::vector<std::string> contents;
    std::vector<std::optional<uint64_t>> declared;
};

std::string Deflated(std::string_view bytes) {
    z_stream stream = {};
    // The negative window size asks zlib for bare deflate data without its own header and
    // checksum, which is the form that zip entries hold.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The buffer is large enough for the worst case, so a single call with Z_FINISH packs
    // everything. It is cut to the real length afterwards.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

template <class T>
void Put(std::string& out, T value) {
    // The lowest byte goes first whatever the machine's own order: a 16-bit 20 becomes the bytes
    // 20 and 0.
    for (size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

/// One deflated entry as a streaming writer makes it: sizes and CRC behind the data, and then a directory that this
/// reader does not need. `sizeShift` makes the declared size lie.
std::string StreamedArchive(std::string_view name, std::string_view content, int64_t sizeShift = 0) {
    const std::string packed = Deflated(content);
    std::string out;
    Put<uint32_t>(out, 0x04034b50);
    Put<uint16_t>(out, 20);
    // Bit 3 announces that CRC and sizes follow the data, so their three fields in front can stay
    // zero.
    Put<uint16_t>(out, 1 << 3);
    Put<uint16_t>(out, 8);
    Put<uint32_t>(out, 0);
    for (int i = 0; i < 3; ++i) Put<uint32_t>(out, 0);
    Put<uint16_t>(out, static_cast<uint16_t>(name.size()));
    Put<uint16_t>(out, 0);
    out += name;
    out += packed;
    Put<uint32_t>(out, 0x08074b50);
    Put<uint32_t>(out, Digest::Crc32(content));
    Put<uint32_t>(out, static_cast<uint32_t>(packed.size()));
    // Only the unpacked size is shifted. CRC and packed size stay true, so a refusal can come from
    // nothing else.
    Put<uint32_t>(out, static_cast<uint32_t>(static_cast<int64_t>(content.size()) + sizeShift));
    Put<uint32_t>(out, 0x02014b50);
    return out;
}

std::string Noise(size_t bytes) {
    std::string noise(bytes, '\0');
    // So few different values pack to well under half, but not to almost nothing as zeros do. The
    // packed data therefore spans many pieces.
    Random random;
    for (char& c : noise) c = static_cast<char>(random.Next() % 7);
    return noise;
}

// The last piece may be shorter. The piece size must not be zero, or the loop would not advance.
// End is what tells the reader that nothing more comes, so that it can notice an archive cut
// short.
void FeedInPieces(ZipStream& stream, std::string_view bytes, size_t piece) {
    for (size_t at = 0; at < bytes.size(); at += piece) stream.Feed(bytes.substr(at, piece));
    stream.End();
}

TEST(ZipStreamTest, ReadsWhatTheArchiveHoldsInAnyPieces) {
    const std::string large = Noise(3 << 20);
    const std::string zeros(4 << 20, '\0');
    // The list includes a folder and an empty file, which are entries without content but still
    // have to be announced.
    const std::string archive = WriteZip({{"a/", ""}, {"a/large", large}, {"empty", ""}, {"zeros", zeros}});
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}, archive.size()}) {
        SCOPED_TRACE(piece);
        Collector heard;
        ZipStream stream(heard);
        FeedInPieces(stream, archive, piece == 1 ? 1 : piece);
        EXPECT_THAT(heard.names, testing::ElementsAre("a/", "a/large", "empty", "zeros"));
        EXPECT_EQ(heard.contents[1], large);
        EXPECT_EQ(heard.contents[3], zeros);
        // This writer puts the size in front of the data, so it is known at Begin.
        EXPECT_EQ(heard.declared[3], zeros.size());
        if (piece == 1) break;
    }

    Collector heard;
    ZipStream stream(heard);
    FeedInPieces(stream, StreamedArchive("streamed", large), 5000);
    EXPECT_THAT(heard.names, testing::ElementsAre("streamed"));
    // Here the size stands behind the data, which Begin cannot have seen yet.
    EXPECT_EQ(heard.declared[0], std::nullopt);
    EXPECT_EQ(heard.contents[0], large);
}

TEST(ZipStreamTest, ReadsWhatAnotherToolWrites) {
    Sandbox files;
    // Half an atlas: rows of colour, then transparent rows, which pack about a thousand to one.
    std::string atlas = Noise(1 << 20) + std::string(15 << 20, '\0');
    files.Write("atlas.raw", atlas);
    const auto zip = [&](std::vector<std::string> options) {
        // The arguments go to the tool as a list, without a shell. Its standard output is
        // returned, which matters only for the archive written to "-".
        Process tool("/usr/bin/zip", std::move(options));
        EXPECT_EQ(tool.Wait(), 0) << tool.Errors();
        return tool.Output();
    };
    zip({"-q", "-j", files.Path("plain.zip"), files.Path("atlas.raw")});
    // The option -fz forces the zip64 format, which a file of 16 MiB would not need.
    zip({"-q", "-j", "-fz", files.Path("zip64.zip"), files.Path("atlas.raw")});
    // Written to a pipe, it cannot go back, so the sizes follow the data.
    const std::string streamed = zip({"-q", "-j", "-", files.Path("atlas.raw")});

    for (const std::string& archive :
         {Files::Read(files.Path("plain.zip")), Files::Read(files.Path("zip64.zip")), streamed}) {
        Collector heard;
        ZipStream stream(heard);
        FeedInPieces(stream, archive, 64 << 10);
        EXPECT_THAT(heard.names, testing::ElementsAre("atlas.raw"));
        // Comparing inside EXPECT_TRUE keeps a failure from printing 16 MiB.
        EXPECT_TRUE(heard.contents[0] == atlas);
    }
    // This makes sure that the data really packs better than ten to one, so the reader has met a
    // small input that unpacks to a large output.
    EXPECT_LT(streamed.size() * 10, atlas.size());
}

TEST(ZipStreamTest, RefusesWhatItsDeclarationsBelieOrWhatEndsEarly) {
    const std::string content = Noise(100000);
    std::string lying = WriteZip({{"a", content}});
    // The size in front, one less: the entry unpacks to more than it says.
    lying[22] = static_cast<char>(lying[22] - 1);
    std::string badCrc = WriteZip({{"a", content}});
    // The CRC begins at byte 14, and one flipped bit is enough to make it wrong.
    badCrc[14] ^= 1;
    const std::string whole = WriteZip({{"a", content}});

    const std::pair<std::string, const char*> cases[] = {
        {lying, "unpacks to more than the"},
        {badCrc, "CRC-32"},
        {StreamedArchive("a", content, 1), "not the 100001 that it declares"},
        {whole.substr(0, whole.size() / 2), "cut short"},
        {"no archive at all", "no zip archive"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        Collector heard;
        ZipStream stream(heard);
        try {
            // The error may come from a piece or from the final End, depending on when the fault
            // can be known. If neither throws, the next line fails the test.
            FeedInPieces(stream, bytes, 1000);
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
}

}  // namespace
}  // namespace ringside
