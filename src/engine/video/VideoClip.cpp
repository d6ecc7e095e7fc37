/*
 * Reads Theora video from an Ogg file and turns single frames into RGBA pictures.
 * VideoClip::Decode splits the file into packets, tries out the headers and keeps headers and
 * frames packed. A VideoDecoder shares those packets and unpacks frames on request, going back to
 * a key frame when it can't simply carry on. The library functions are reached through Th(), which
 * loads them at its first call.
 */
#include "engine/video/VideoClip.h"

#include <theora/theoradec.h>

#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

// clang-format off
#define RINGSIDE_OGG_FUNCTIONS(X)                                                                                      \
    X(, ogg_sync_init) X(, ogg_sync_clear) X(, ogg_sync_buffer) X(, ogg_sync_wrote) X(, ogg_sync_pageout)              \
    X(, ogg_page_serialno) X(, ogg_stream_init) X(, ogg_stream_clear) X(, ogg_stream_pagein)                           \
    X(, ogg_stream_packetout) X(, ogg_stream_eos)
#define RINGSIDE_THEORA_FUNCTIONS(X)                                                                                   \
    X(, th_packet_iskeyframe) X(, th_info_init) X(, th_info_clear) X(, th_comment_init) X(, th_comment_clear)          \
    X(, th_decode_headerin) X(, th_setup_free) X(, th_decode_alloc) X(, th_decode_free) X(, th_decode_packetin)        \
    X(, th_decode_ycbcr_out)
// clang-format on

/// The functions of the video libraries. They are opened at the first video rather than linked: the decoder's library
/// pulls a drawing library and its tree into every start.
struct Theora {
    // The lists are expanded here to declare the pointers and in Th() to look them up, so a
    // function added to a list gets both.
    RINGSIDE_OGG_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
    RINGSIDE_THEORA_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Throws when a library is missing.
const Theora& Th() {
    // Set up once, even with several threads. If it throws, the static stays unset and the next
    // call tries again.
    static const Theora theora = [] {
        Theora functions{};
        RINGSIDE_FIND_FUNCTIONS(RINGSIDE_OGG_FUNCTIONS, "libogg.so.0")
        RINGSIDE_FIND_FUNCTIONS(RINGSIDE_THEORA_FUNCTIONS, "libtheoradec.so.1")
        return functions;
    }();
    return theora;
}

/// A C structure between the calls that set it up and clear it.
template <class T, auto Clear>
struct Scoped : T {
    // The zeroed structure can be cleared even if its init function was never called, as happens
    // to `stream` when the file has no Theora page.
    Scoped() : T{} {}
    // A copy would free the same memory a second time.
    Scoped(const Scoped&) = delete;
    ~Scoped() { (Th().*Clear)(this); }
};

// Identification, comment and setup, which come before the frames in a Theora stream.
constexpr size_t headerCount = 3;

// The packet points into `bytes`, which has to outlive it. The decoder accepts the first header
// only with the flag for the beginning of the stream, and -1 leaves the position unknown.
ogg_packet PacketOf(const std::string& bytes, bool isFirst = false) {
    ogg_packet packet = {};
    // The decoder only reads it.
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    packet.bytes = std::ssize(bytes);
    packet.b_o_s = isFirst;
    packet.granulepos = -1;
    return packet;
}

bool IsKeyFrame(const std::string& bytes) {
    ogg_packet packet = PacketOf(bytes);
    // The answer is negative for a packet that is no frame, so a plain test for non-zero would be
    // wrong.
    return Th().th_packet_iskeyframe(&packet) == 1;
}

/// Those of the file's first Theora stream.
std::vector<std::string> ReadPackets(std::string_view bytes) {
    Scoped<ogg_sync_state, &Theora::ogg_sync_clear> file;
    Th().ogg_sync_init(&file);
    // The whole file goes in at once, so a 0 from ogg_sync_pageout means the end and not a wait
    // for more data.
    char* buffer = Th().ogg_sync_buffer(&file, std::ssize(bytes));
    if (!buffer) throw Error("it is too large");
    std::ranges::copy(bytes, buffer);
    Th().ogg_sync_wrote(&file, std::ssize(bytes));

    Scoped<ogg_stream_state, &Theora::ogg_stream_clear> stream;
    std::vector<std::string> packets;
    ogg_page page;
    for (int found = 0; (found = Th().ogg_sync_pageout(&file, &page)) != 0;) {
        if (found < 0) throw Error("a page is damaged");
        if (packets.empty()) {
            if (!std::string_view(reinterpret_cast<char*>(page.body), page.body_len).starts_with("\x80theora"))
                continue;
            // An earlier page may have set up the stream without completing a packet. Clearing it
            // first frees that memory.
            Th().ogg_stream_clear(&stream);
            Th().ogg_stream_init(&stream, Th().ogg_page_serialno(&page));
        }
        // It refuses the pages of other streams.
        if (Th().ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet packet;
        while ((found = Th().ogg_stream_packetout(&stream, &packet)) != 0) {
            if (found < 0) throw Error("a page is missing");
            // Copied, because the packet lies in the stream's own buffer, which the next page may
            // overwrite.
            packets.emplace_back(reinterpret_cast<char*>(packet.packet), packet.bytes);
        }
    }
    if (packets.size() <= headerCount) throw Error("it has no Theora frames");
    // The last page of a stream carries an end mark; without it the file stopped early.
    if (!Th().ogg_stream_eos(&stream)) throw Error("it is cut short");
    return packets;
}

uint8_t ToByte(int fixedPoint) {
    // Adding 128 rounds to the nearest. White has luma 235, so 298 * 219 = 65262, and (65262 +
    // 128) >> 8 = 255. Colours outside the range, negative ones too, are clamped.
    return static_cast<uint8_t>(std::clamp((fixedPoint + 128) >> 8, 0, 255));
}

}  // namespace

void VideoClip::Describe(Class<VideoClip>& c) {
    c.Base<Asset>().Property("frameCount", &VideoClip::GetFrameCount).Property("frameRate", &VideoClip::GetFrameRate);
}

Ref<VideoClip> VideoClip::Decode(std::string_view bytes, std::string_view name) {
    Ref<VideoClip> clip = New<VideoClip>();
    try {
        std::vector<std::string> packets = ReadPackets(bytes);
        auto read = std::make_shared<VideoPackets>();
        read->headers.assign(packets.begin(), packets.begin() + headerCount);
        // A trial decoder checks the headers before the clip takes anything over. The frames are
        // not tried, so a damaged one shows up when it is decoded.
        const double frameRate = VideoDecoder(read).GetFrameRate();
        packets.erase(packets.begin(), packets.begin() + headerCount);
        read->frames = std::move(packets);
        clip->_packets = std::move(read);
        clip->_frameRate = frameRate;
    } catch (const Error& error) {
        // The caller still gets a clip, one whose packets and frame rate were not set.
        Log::Error("{} is no usable video: {}", name, error.what());
    }
    return clip;
}

struct VideoDecoder::Stream {
    Scoped<th_info, &Theora::th_info_clear> info;
    struct Free {
        void operator()(th_dec_ctx* context) const { Th().th_decode_free(context); }
    };
    std::unique_ptr<th_dec_ctx, Free> context;
};

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoPackets> packets)
    : _packets(std::move(packets)), _stream(std::make_unique<Stream>()) {
    th_info& info = _stream->info;
    Th().th_info_init(&info);
    Scoped<th_comment, &Theora::th_comment_clear> comment;
    Th().th_comment_init(&comment);

    th_setup_info* tables = nullptr;
    const std::vector<std::string>& headers = _packets->headers;
    // The headers have to go in by order, and a result above 0 means that one was taken. The first
    // failure ends the loop.
    const bool isRead = std::ranges::all_of(headers, [&](const std::string& header) {
        ogg_packet packet = PacketOf(header, &header == headers.data());
        return Th().th_decode_headerin(&info, &comment, &tables, &packet) > 0;
    });
    // Checked before the decoder is allocated, as the frame's sides decide how much memory it
    // takes.
    const bool fits =
        std::max(info.frame_width, info.frame_height) <= Image::maxSide && info.pic_width > 0 && info.pic_height > 0;
    if (isRead && fits) _stream->context.reset(Th().th_decode_alloc(&info, tables));
    // The decoder keeps what it needs of the tables, so they are freed whether or not it was made.
    // They may still be null here, which the call accepts.
    Th().th_setup_free(tables);
    // Covers a header that was refused, a size that does not fit and a failed allocation alike.
    if (!_stream->context) throw Error("its headers are damaged");
}

// Defined here, where Stream is complete, as the unique_ptr needs that to delete it.
VideoDecoder::~VideoDecoder() = default;

double VideoDecoder::GetFrameRate() const {
    // The cast keeps the fraction: 30000 / 1001 gives about 29.97, not 29.
    return static_cast<double>(_stream->info.fps_numerator) / _stream->info.fps_denominator;
}

void VideoDecoder::Decode(int frame, VideoPicture& picture) {
    const std::vector<std::string>& frames = _packets->frames;
    // A frame builds on those before it, back to a key frame or to the one that is unpacked already.
    int next = frame;
    while (next > 0 && next != _frame + 1 && next != _frame && !IsKeyFrame(frames.at(next))) --next;
    // This is the frame unpacked last, so the loop below has nothing to do and the picture is just
    // converted again. Otherwise, with frame 10 unpacked and 12 asked for, the walk back stops at
    // 11 at the latest, and the loop unpacks from there.
    if (next == _frame) ++next;
    // `_frame` moves on after each packet that succeeds. When one is damaged it still names the
    // last good frame, and `picture` has not been touched.
    for (; next <= frame; _frame = next++) {
        const ogg_packet packet = PacketOf(frames.at(next));
        if (Th().th_decode_packetin(_stream->context.get(), &packet, nullptr) < 0)
            throw Error("frame {} is damaged", next);
    }
    Convert(picture);
    picture.frame = frame;
}

void VideoDecoder::Convert(VideoPicture& picture) const {
    const th_info& info = _stream->info;
    th_ycbcr_buffer planes;
    Th().th_decode_ycbcr_out(_stream->context.get(), planes);
    const glm::ivec2 size(info.pic_width, info.pic_height), corner(info.pic_x, info.pic_y);
    // Each part is 0 or 1 and serves as a shift below, so colour planes of full or half size work
    // in either direction.
    const glm::ivec2 halved(planes[1].width < planes[0].width, planes[1].height < planes[0].height);
    picture.size = size;
    picture.pixels.resize(size_t{4} * size.x * size.y);

    uint8_t* pixel = picture.pixels.data();
    // Rows are written from the bottom up. x and y count within the whole encoded frame, not from
    // the corner, so that halving them finds the right colour sample even when the corner is odd.
    for (int y = corner.y + size.y - 1; y >= corner.y; --y) {
        const auto row = [&](int plane) {
            // The stride is the step between rows, which may differ from the plane's width.
            return planes[plane].data + ptrdiff_t{planes[plane].stride} * (plane ? y >> halved.y : y);
        };
        const uint8_t *luma = row(0), *blue = row(1), *red = row(2);
        for (int x = corner.x; x < corner.x + size.x; ++x) {
            // BT.601, in 256ths.
            const int grey = 298 * (luma[x] - 16), u = blue[x >> halved.x] - 128, v = red[x >> halved.x] - 128;
            *pixel++ = ToByte(grey + 409 * v);
            *pixel++ = ToByte(grey - 100 * u - 208 * v);
            *pixel++ = ToByte(grey + 516 * u);
            *pixel++ = 255;
        }
    }
}

}  // namespace ringside
