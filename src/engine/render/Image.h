#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ringside {

/// Pixels of four bytes, red, green, blue and alpha, in rows from the bottom up.
struct Image {
    static constexpr int maxSide = 8192;

    Image() = default;
    /// Transparent black. Throws for a side below 1 or above `maxSide`.
    Image(int width, int height);

    /// Of PNG or JPEG bytes. Throws when they are neither.
    static Image Decode(std::string_view encoded);
    /// What `Decode` leaves of those bytes, each after the place in the file: the later frames of an animated PNG, and
    /// the turn that a photo's Exif data asks for.
    static std::vector<std::string> FindOmissions(std::string_view encoded);
    std::string ToPng() const;

    uint8_t* At(int x, int y) { return &bytes[Offset(x, y)]; }
    const uint8_t* At(int x, int y) const { return &bytes[Offset(x, y)]; }
    Color GetPixel(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * 4; }
};

/// Throws unless an image or a texture can have this size.
void RequireImageSize(int width, int height);

}  // namespace ringside
