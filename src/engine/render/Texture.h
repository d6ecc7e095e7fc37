#pragma once

#include <span>

#include "engine/render/GpuAsset.h"
#include "engine/render/Image.h"

namespace ringside {

class Sprite;

/// `Trilinear` also makes and uses mipmaps.
enum class FilterMode { Point, Bilinear, Trilinear };
/// What is sampled beyond the edges: the picture again, its last pixels, or the picture turned over at every edge.
enum class WrapMode { Repeat, Clamp, Mirror };

/// A picture for shaders to sample. (0, 0) is its bottom left.
class Texture : public GpuAsset {
public:
    static void Describe(Class<Texture>& c);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    Vector2 GetSize() const { return {_width, _height}; }

    /// Of both axes; reading it gives the horizontal one.
    WrapMode GetWrapMode() const { return wrapModeU; }
    void SetWrapMode(WrapMode mode) { wrapModeU = wrapModeV = mode; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapModeU = WrapMode::Clamp;
    WrapMode wrapModeV = WrapMode::Clamp;

protected:
    Texture() = default;

    int _width = 1;
    int _height = 1;
};

/// A texture whose pixels come from the program: a decoded image, a glyph atlas, a video's picture.
class Texture2D : public Texture {
public:
    /// `Alpha` has one byte for each pixel and samples as white with that alpha.
    enum class Format { Rgba, Alpha };

    Texture2D() : Texture2D(1, 1) {}
    /// Every byte is 0. Throws for an impossible size.
    Texture2D(int width, int height, Format format = Format::Rgba);
    explicit Texture2D(Image image);

    static void Describe(Class<Texture2D>& c);

    /// Of PNG or JPEG bytes. A broken image is logged under `name` and gives a magenta checker.
    static Ref<Texture2D> Decode(std::string_view encoded, std::string_view name);
    bool IsPlaceholder() const { return _isPlaceholder; }

    Format GetFormat() const { return _format; }
    /// In rows from the bottom up, without padding.
    std::span<const uint8_t> GetPixels() const;
    /// The same, to change them before the next draw.
    std::span<uint8_t> EditPixels();
    /// Every byte becomes 0.
    void Resize(int width, int height);
    /// Lets go of the pixels of an image that is as its file has it, once the driver has a copy of them. They are
    /// decoded again if anyone asks for them, which hardly anyone does.
    void ReleasePixels();

    /// An image that is asked for as a sprite gives one of the whole picture.
    Ref<Object> ConvertTo(const ClassInfo& wanted) override;

private:
    void CopyPixels(const Ref<Texture2D>& source);

    Format _format = Format::Rgba;
    mutable std::vector<uint8_t> _pixels;
    /// The file that the pixels are decoded from, while they are as it has them.
    std::shared_ptr<const std::string> _encoded;
    bool _isPlaceholder = false;
};

/// A texture that cameras and command lists draw into. It starts transparent.
class RenderTexture : public Texture {
public:
    /// Throws for an impossible size.
    RenderTexture(int width, int height, bool hasDepth = false, int samples = 1);

    static void Describe(Class<RenderTexture>& c);

    /// Depth comes with a stencil, for sprite masks.
    bool HasDepth() const { return _hasDepth; }
    /// More than one for each pixel smooths the edges of what cameras draw.
    int GetSamples() const { return _samples; }

    /// Stands for the window's own framebuffer, with depth and a stencil when the window has them: what is drawn into
    /// it shows at the next swap, and it cannot be sampled, copied or read.
    static Ref<RenderTexture> Window(int width, int height, bool hasDepth);
    bool IsWindow() const { return _isWindow; }

private:
    bool _hasDepth;
    int _samples;
    bool _isWindow = false;
};

}  // namespace ringside
