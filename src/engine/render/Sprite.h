#pragma once

#include "engine/core/Services.h"
#include "engine/render/Texture.h"

namespace ringside {

/// A rectangle of a texture.
///
/// Content names one as "SpriteAtlas/Common#panel", or by the path of an image for the whole of it. Written as
/// `{ "atlas": "Icon", "name": "sword" }` it is bound late: it loads without its atlas, asks the atlas-request hook
/// when its texture is first wanted, and has none until the hook answers.
class Sprite : public Asset {
public:
    static void Describe(Class<Sprite>& c);

    /// Of the whole texture.
    static Ref<Sprite> Create(const Ref<Texture>& texture);

    /// Ask for this first: the other members of a late-bound sprite mean nothing while it is empty.
    const Ref<Texture>& GetTexture();
    /// `rect` in texture coordinates.
    Rect GetUvRect() const;

    /// In the texture's pixels, from its bottom left.
    Rect rect;
    /// The edges that slicing does not stretch, in pixels: left, bottom, right, top.
    Vector4 border;
    /// As a fraction of `rect`.
    Vector2 pivot = {0.5f, 0.5f};
    float pixelsPerUnit = 100;

private:
    friend class SpriteAtlas;

    void OnLoaded() override;
    void BindTo(const Sprite& packed);

    Ref<Texture> _texture;
    std::string _atlasName;
    bool _hasAsked = false;
};

/// Sprites that share one texture, so that they draw together. The packer makes "SpriteAtlas/<Name>" of the images in
/// the content's folder atlases/<Name>/, where a sprites.json may say more: { "panel": { "border": [8, 8, 8, 8] } }.
class SpriteAtlas : public Asset {
public:
    using Answer = Delegate<void(Ref<SpriteAtlas>)>;
    /// Is given an atlas's name, and answers now, later or never.
    using RequestHook = Delegate<void(std::string, Answer)>;

    static void Describe(Class<SpriteAtlas>& c);

    /// Who provides the atlases of late-bound sprites.
    static RequestHook& OnRequest();

    /// Empty when there is none of exactly that name.
    Ref<Sprite> GetSprite(std::string_view spriteName) const;

    Ref<Object> FindPart(std::string_view part, const ClassInfo&) override { return GetSprite(part); }
    bool HasPartInUse() const override;

private:
    void OnLoaded() override;

    Ref<Texture> _texture;
    std::map<std::string, Ref<Sprite>, std::less<>> _sprites;
};

}  // namespace ringside
