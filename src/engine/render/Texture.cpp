/*
 * Keeps the pixels and sizes of textures, and can drop decoded pixels to save memory. `Decode`
 * stores the encoded file beside the pixels; while it is there, `ReleasePixels` may free them and
 * `GetPixels` decodes them again. `EditPixels` and `Resize` give up the encoded file, because the
 * pixels no longer match it. Render textures have just a size and settings here, without pixels.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"
#include "engine/render/Sprite.h"

namespace ringside {
namespace {

Image Checker() {
    Image image(8, 8);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* pixel = image.At(x, y);
            // Full red and blue make the magenta squares. Neighbours differ in the parity of x +
            // y, so they alternate both ways.
            pixel[0] = pixel[2] = (x + y) % 2 == 0 ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return image;
}

}  // namespace

void Texture::Describe(Class<Texture>& c) {
    c.Base<Asset>()
        .PlainProperty("width", &Texture::GetWidth)
        .PlainProperty("height", &Texture::GetHeight)
        .Field("filterMode", &Texture::filterMode)
        .Property("wrapMode", &Texture::GetWrapMode, &Texture::SetWrapMode)
        .Field("wrapModeU", &Texture::wrapModeU)
        .Field("wrapModeV", &Texture::wrapModeV);
}

Texture2D::Texture2D(int width, int height, Format format) : _format(format) {
    Resize(width, height);
}

// Moving the bytes out leaves the image's width and height readable in the body.
Texture2D::Texture2D(Image image) : _pixels(std::move(image.bytes)) {
    RequireImageSize(image.width, image.height);
    _width = image.width;
    _height = image.height;
}

void Texture2D::Describe(Class<Texture2D>& c) {
    // A file can give an image other sampling: { "class": "Texture2D", "image": "Art/Tiles", "wrapMode": "Repeat" }.
    c.Base<Texture>().Property(
        "image", [](Texture2D& self) { return Ref(self); }, &Texture2D::CopyPixels, Access::SavedOnly);
}

Ref<Texture2D> Texture2D::Decode(std::string_view encoded, std::string_view name) {
    Ref<Texture2D> texture;
    try {
        texture = New<Texture2D>(Image::Decode(encoded));
        // The placeholder made below gets no encoded copy, so `ReleasePixels` leaves its pixels in
        // place.
        texture->_encoded = std::make_shared<const std::string>(encoded);
        for (const std::string& omission : Image::FindOmissions(encoded)) Log::Warning("{}: {}", name, omission);
    } catch (const Error& error) {
        Log::Error("the image {} cannot be read: {}", name, error.what());
        texture = New<Texture2D>(Checker());
        texture->filterMode = FilterMode::Point;
        texture->_isPlaceholder = true;
    }
    texture->name = Files::WithoutExtension(Files::NameOf(name));
    return texture;
}

std::span<const uint8_t> Texture2D::GetPixels() const {
    // Runs inside a const method, which is why `_pixels` is mutable. The width and height stay set
    // while the pixels are gone.
    if (_pixels.empty() && _encoded) _pixels = Image::Decode(*_encoded).bytes;
    return _pixels;
}

std::span<uint8_t> Texture2D::EditPixels() {
    // The pixels must be decoded before `_encoded` goes, as released ones could not be recovered
    // afterwards. Once it is gone, `ReleasePixels` does nothing, so the edits are not lost.
    GetPixels();
    _encoded = nullptr;
    MarkChanged();
    return _pixels;
}

void Texture2D::ReleasePixels() {
    // Swapping with an empty vector frees the memory, which `clear` would keep as capacity.
    if (_encoded) std::vector<uint8_t>().swap(_pixels);
}

void Texture2D::Resize(int width, int height) {
    RequireImageSize(width, height);
    _encoded = nullptr;
    _width = width;
    _height = height;
    // The cast comes first so that the product is computed in `size_t` and not in `int`. A size of
    // 256 by 128 takes 131072 bytes as `Rgba` and 32768 as `Alpha`.
    _pixels.assign(static_cast<size_t>(width) * height * (_format == Format::Rgba ? 4 : 1), 0);
    MarkChanged();
}

Ref<Object> Texture2D::ConvertTo(const ClassInfo& wanted) {
    // Compares addresses, so it answers for `Sprite` itself and for no other class.
    if (&wanted != &ClassOf<Sprite>()) return nullptr;
    return Sprite::Create(this);
}

void Texture2D::CopyPixels(const Ref<Texture2D>& source) {
    _format = source->_format;
    _width = source->_width;
    _height = source->_height;
    // Decodes the source's pixels again if they were released. Sharing `_encoded` lets the copy
    // release its own pixels later.
    const std::span<const uint8_t> pixels = source->GetPixels();
    _pixels = std::vector(pixels.begin(), pixels.end());
    _encoded = source->_encoded;
    MarkChanged();
}

// A sample count outside 1 to 4 is brought to the nearest end: 0 becomes 1, and 8 becomes 4.
RenderTexture::RenderTexture(int width, int height, bool hasDepth, int samples)
    : _hasDepth(hasDepth), _samples(std::clamp(samples, 1, 4)) {
    RequireImageSize(width, height);
    _width = width;
    _height = height;
}

Ref<RenderTexture> RenderTexture::Window(int width, int height, bool hasDepth) {
    Ref<RenderTexture> window = New<RenderTexture>(width, height, hasDepth);
    window->_isWindow = true;
    return window;
}

void RenderTexture::Describe(Class<RenderTexture>& c) {
    c.Base<Texture>().Constructor<int, int, bool>();
}

}  // namespace ringside
