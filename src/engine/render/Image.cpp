/*
 * Turns PNG and JPEG bytes into rows of RGBA pixels from the bottom up, and such rows back into
 * PNG. Decode checks the signature, then reads the header itself to give a clear reason for a
 * refusal, and only then lets stb_image read the header and the pixels. FindOmissions walks the
 * same bytes separately and decodes no pixels. The header walks share ReadNumber, which tolerates
 * truncated data.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "engine/core/Error.h"

namespace ringside {
namespace {

/// Bytes beyond the end count as 0.
uint32_t ReadNumber(std::string_view bytes, size_t at, size_t size, bool isLittleEndian = false) {
    uint32_t number = 0;
    for (size_t i = 0; i < size; ++i) {
        // Takes the most significant byte first in either order: the bytes 01 02 give 258, or 513
        // when little-endian.
        const size_t place = at + (isLittleEndian ? size - 1 - i : i);
        number = number << 8 | (place < bytes.size() ? static_cast<uint8_t>(bytes[place]) : 0);
    }
    return number;
}

/// The chunks before the first picture data.
bool IsAnimatedPng(std::string_view png) {
    // Chunks follow the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and a
    // 4-byte checksum, so a header chunk of 13 data bytes leads from 8 to 33.
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + size_t{ReadNumber(png, at, 4)}) {
        const std::string_view type = png.substr(at + 4, 4);
        if (type == "acTL") return true;
        if (type == "IDAT") return false;
    }
    return false;
}

/// The orientation of the Exif data before the picture data; 1, upright, when there is none.
uint32_t ExifOrientation(std::string_view jpeg) {
    constexpr uint32_t upright = 1, orientationTag = 0x0112;
    for (size_t at = 2; at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF;) {
        // The length counts its own two bytes but not the marker, hence the step of 2 + length and
        // the data of length - 2.
        const uint32_t marker = static_cast<uint8_t>(jpeg[at + 1]), length = ReadNumber(jpeg, at + 2, 2);
        // Compressed picture data follows this marker, and it is not divided into segments.
        if (marker == 0xDA) break;
        const std::string_view segment = jpeg.substr(at + 4, length < 2 ? 0 : length - 2);
        at += 2 + length;
        if (marker != 0xE1 || !segment.starts_with(std::string_view("Exif\0\0", 6))) continue;

        // Offsets inside the Exif data count from here, behind its six-byte heading.
        const std::string_view tiff = segment.substr(6);
        const bool isLittleEndian = tiff.starts_with("II");
        const auto read = [&](size_t from, size_t size) { return ReadNumber(tiff, from, size, isLittleEndian); };
        const size_t directory = read(4, 4);
        for (size_t entry = 0; entry < read(directory, 2); ++entry) {
            // A directory is a two-byte count followed by entries of 12 bytes. With the directory
            // at 8, the first entry is at 10 and its value at 18.
            const size_t place = directory + 2 + 12 * entry;
            // The count comes from the file and may promise more entries than there are bytes.
            if (place + 12 > tiff.size()) break;
            if (read(place, 2) == orientationTag) return read(place + 8, 2);
        }
    }
    return upright;
}

/// Why the decoder would refuse the picture whose header this is, in a reader's words; empty when it can try.
std::string RefusalOf(std::string_view encoded) {
    const auto tooLarge = [](uint32_t width, uint32_t height) {
        return std::max(width, height) > static_cast<uint32_t>(Image::maxSide)
                   ? fmt::format("it is {} by {} pixels, larger than {} pixels a side", width, height, Image::maxSide)
                   : std::string();
    };
    if (encoded.starts_with("\x89PNG")) {
        // The header chunk comes first, its width and height first in it.
        if (encoded.substr(12, 4) != "IHDR") return {};
        // The 8-byte signature and the chunk's length and type come before the width, which puts
        // it at 16 and the height at 20.
        return tooLarge(ReadNumber(encoded, 16, 4), ReadNumber(encoded, 20, 4));
    }
    for (size_t at = 2; at + 4 <= encoded.size() && static_cast<uint8_t>(encoded[at]) == 0xFF;) {
        const uint32_t marker = static_cast<uint8_t>(encoded[at + 1]), length = ReadNumber(encoded, at + 2, 2);
        if (marker == 0xDA) break;
        // The frame headers are 0xC0 to 0xCF but for the tables 0xC4, 0xC8 and 0xCC.
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC) {
            at += 2 + length;
            continue;
        }
        // The tables were skipped above, so what is left from 0xC9 on are the arithmetic-coded
        // frames.
        if (marker >= 0xC9) return "it is an arithmetic-coded JPEG, and arithmetic-coded JPEG is not read";
        if (marker == 0xC3 || marker == 0xC7) return "it is a lossless JPEG, and lossless JPEG is not read";
        if (marker == 0xC5 || marker == 0xC6) return "it is a hierarchical JPEG, and hierarchical JPEG is not read";
        if (const uint32_t bits = ReadNumber(encoded, at + 4, 1); bits != 8) {
            return fmt::format("it is a {}-bit JPEG, and only 8-bit JPEG is read", bits);
        }
        // JPEG stores the height before the width, so the two are read in reverse.
        return tooLarge(ReadNumber(encoded, at + 7, 2), ReadNumber(encoded, at + 5, 2));
    }
    // No frame header was found; the decoder is left to judge the file.
    return {};
}

}  // namespace

void RequireImageSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Image::maxSide) {
        throw Error("an image cannot be {} by {} pixels", width, height);
    }
}

Image::Image(int width, int height) : width(width), height(height) {
    // Checked before the size is used, as a negative side would turn into a huge number of bytes.
    RequireImageSize(width, height);
    // The offset of the row after the last is the size of the whole image: 2 by 3 pixels take 24
    // bytes. The new bytes are zero.
    bytes.resize(Offset(0, height));
}

std::vector<std::string> Image::FindOmissions(std::string_view encoded) {
    std::vector<std::string> omissions;
    if (encoded.starts_with("\x89PNG") && IsAnimatedPng(encoded))
        omissions.emplace_back("acTL: of an animated PNG only the still picture is shown");
    if (const uint32_t orientation = encoded.starts_with("\xFF\xD8") ? ExifOrientation(encoded) : 1; orientation != 1) {
        omissions.push_back(
            fmt::format("Exif Orientation: the picture is shown as it is stored, not turned as {} asks", orientation));
    }
    return omissions;
}

Image Image::Decode(std::string_view encoded) {
    // The decoder knows more formats than anybody has a reason to send.
    if (!encoded.starts_with("\x89PNG") && !encoded.starts_with("\xFF\xD8")) throw Error("it is neither PNG nor JPEG");

    const auto* data = reinterpret_cast<const stbi_uc*>(encoded.data());
    const int size = TruncateToInt(static_cast<double>(encoded.size()));
    int width = 0, height = 0;
    if (const std::string refusal = RefusalOf(encoded); !refusal.empty()) throw Error("{}", refusal);
    if (!stbi_info_from_memory(data, size, &width, &height, nullptr)) throw Error("its header is damaged");
    // Refuses an impossible size before the pixels are decoded.
    Image image(width, height);

    // The 4 asks for four channels whatever the file holds. The pointer frees the rows on every
    // way out, also when an error is thrown.
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(stbi_load_from_memory(data, size, &width, &height, nullptr, 4),
                                                         stbi_image_free);
    // The decoder has written the size a second time. It must match, because the copy below uses
    // the image's own offsets for both sides.
    if (!rows || width != image.width || height != image.height) throw Error("its pixels are damaged");
    // The decoder gives the top row first, so rows swap ends: of three rows, row 0 goes to row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.get() + image.Offset(0, y), width * 4, image.At(0, height - 1 - y));
    return image;
}

std::string Image::ToPng() const {
    std::string png;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    // Starts at the top row and steps backwards through memory, which writes the picture upright
    // without a flipped copy. For 2 by 3 pixels it starts at byte 16 with a stride of -8.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, At(0, height - 1), -width * 4)) {
        throw Error("an image of {} by {} pixels could not be encoded", width, height);
    }
    return png;
}

Color Image::GetPixel(int x, int y) const {
    // At does not check its arguments, so this has to come first. Row 0 is the bottom one.
    if (x < 0 || y < 0 || x >= width || y >= height) throw Error("({}, {}) is outside the image", x, y);
    const uint8_t* pixel = At(x, y);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace ringside
