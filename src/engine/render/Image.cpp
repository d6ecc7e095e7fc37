#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "engine/core/Error.h"

namespace ringside {

void RequireImageSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Image::maxSide) {
        throw Error("an image cannot be {} by {} pixels", width, height);
    }
}

Image::Image(int width, int height) : width(width), height(height) {
    RequireImageSize(width, height);
    bytes.resize(Offset(0, height));
}

Image Image::Decode(std::string_view encoded) {
    // The decoder knows more formats than anybody has a reason to send.
    if (!encoded.starts_with("\x89PNG") && !encoded.starts_with("\xFF\xD8")) throw Error("it is neither PNG nor JPEG");

    const auto* data = reinterpret_cast<const stbi_uc*>(encoded.data());
    const int size = TruncateToInt(static_cast<double>(encoded.size()));
    int width = 0, height = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, nullptr)) throw Error("its header is damaged");
    Image image(width, height);

    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(stbi_load_from_memory(data, size, &width, &height, nullptr, 4),
                                                         stbi_image_free);
    if (!rows || width != image.width || height != image.height) throw Error("its pixels are damaged");
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.get() + image.Offset(0, y), width * 4, image.At(0, height - 1 - y));
    return image;
}

std::string Image::ToPng() const {
    std::string png;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, At(0, height - 1), -width * 4)) {
        throw Error("an image of {} by {} pixels could not be encoded", width, height);
    }
    return png;
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw Error("({}, {}) is outside the image", x, y);
    const uint8_t* pixel = At(x, y);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace ringside
